#include "controls/page_advance.h"

#include "controls/jump_words.h"
#include "effects/sound.h"
#include "effects/text_fader.h"
#include "game/process_state.h"
#include "platform/device_services.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"

namespace controls {
namespace {

// Steps shared by the tap and the timed advance: move by the row's jump word, and let no fade of the
// page being left carry over into the next one.
void advance(platform::Engine& engine) {
  auto& state = game::state(engine);
  state.Main.moveRows(rowsToMove(scenario::currentRow(state.Main).ManageScene));
  state.fades.clearForPageAdvance();
}

}  // namespace

void NextPage(BTN& button) {
  platform::Engine& engine = button.engine();
  // The first tap on a page still being revealed shows it whole instead of moving on.
  auto* typewriter = button.TextFader ? button.TextFader.get()->getComponent<effects::TextFader>() : nullptr;
  if (typewriter != nullptr && typewriter->isActiveAndEnabled()) {
    typewriter->setEnabled(false);
    return;
  }
  advance(engine);
  engine.device().haptic(platform::Haptic::Light);
  GoMain(engine);
}

void NextPageGo(platform::Engine& engine) {
  advance(engine);
  GoMain(engine);
}

void GoMain(platform::Engine& engine) {
  auto& state = game::state(engine);
  if (state.Main.RootInt == 0 && !state.Title.ProBool)
    state.Main.RootInt = scenario::firstChosenRoute(state.Title);
  engine.loadScene(std::string(scenario::sceneOfRoute(state.Main.RootInt)));
}

void BackPage(BTN& button) {
  game::state(button.engine()).Main.moveRows(-1);
  GoMain(button.engine());
}

void SentakuNextPage(BTN& button) {
  button.engine().device().haptic(platform::Haptic::Medium);
  game::state(button.engine()).Main.moveRows(1);
  GoMain(button.engine());
}

void TitleBack(BTN& button) {
  auto& title = game::state(button.engine()).Title;
  title.ProBool = false;
  for (const auto& route : scenario::kRoutes)
    if (route.chapter != nullptr) title.*route.chapter = 0;
  effects::Sound::DeleteInstance(button.engine());
  button.engine().loadScene("Title");
}

}  // namespace controls
