#include "controls/choices.h"

#include <cstddef>

#include "controls/choice_offsets.h"
#include "controls/page_advance.h"
#include "game/process_state.h"
#include "platform/device_services.h"
#include "scenario/scenario_book.h"

namespace controls {
namespace {

void choose(BTN& button, const std::array<ChoiceTests, 9>& offsets) {
  platform::Engine& engine = button.engine();
  auto& main = game::state(engine).Main;
  const auto route = static_cast<std::size_t>(main.RootInt);
  if (route < offsets.size()) main.moveRows(choiceOffset(offsets[route], scenario::currentRow(main)));
  engine.device().haptic(platform::Haptic::Medium);
  GoMain(engine);
}

}  // namespace

void Sentaku1(BTN& button) {
  choose(button, kSentaku1Offsets);
}

void Sentaku2(BTN& button) {
  choose(button, kSentaku2Offsets);
}

void SentakuP(BTN& button) {
  platform::Engine& engine = button.engine();
  auto& state = game::state(engine);
  for (const FlowerBranch& branch : kSentakuPOffsets)
    if (state.Title.*branch.chapter == 1) {
      state.Main.moveRows(branch.offset);
      break;
    }
  GoMain(engine);
}

}  // namespace controls
