/*
 * Applies a reader's choice by shifting the current row, then reloading the story there. Two
 * options find their offset by route and row, the prologue's by whichever chapter value is 1.
 */
#include "controls/choices.h"

#include <cstddef>

#include "controls/page_advance.h"
#include "platform/device_services.h"
#include "scenario/page_turn.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/choice_offsets.h"
#include "state/process_state.h"

namespace controls {
namespace {

void choose(BTN& button, const std::array<scenario::ChoiceTests, 9>& offsets) {
  platform::Engine& engine = button.engine();
  auto& main = state::of(engine).Main;
  const auto route = static_cast<std::size_t>(main.RootInt);
  // A route past the table moves nothing but still reloads; a negative RootInt turns into a huge
  // size_t and fails the same test.
  if (route < offsets.size())
    main.moveRows(scenario::choiceOffset(offsets[route], scenario::currentRow(main)));
  engine.device().haptic(platform::Haptic::Medium);
  scenario::GoMain(engine);
}

}  // namespace

void Sentaku1(BTN& button) {
  choose(button, scenario::kSentaku1Offsets);
}

void Sentaku2(BTN& button) {
  choose(button, scenario::kSentaku2Offsets);
}

void SentakuP(BTN& button) {
  platform::Engine& engine = button.engine();
  auto& state = state::of(engine);
  for (const scenario::FlowerBranch& branch : scenario::kSentakuPOffsets)
    if (state.Title.*branch.chapter == 1) {
      state.Main.moveRows(branch.offset);
      // Stops at the first match, so that two offsets are never added together.
      break;
    }
  scenario::GoMain(engine);
}

}  // namespace controls
