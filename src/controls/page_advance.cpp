/*
 * Moves the story's row forwards or backwards and then has GoMain show the page there, or drops
 * the chosen route and returns to the title.
 */
#include "controls/page_advance.h"

#include "effects/sound.h"
#include "effects/text_fader.h"
#include "platform/device_services.h"
#include "scenario/page_turn.h"
#include "scenario/routes.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace controls {

void NextPage(BTN& button) {
  platform::Engine& engine = button.engine();
  // The first tap on a page still being revealed shows it whole instead of moving on.
  auto* typewriter = button.TextFader ? button.TextFader.get()->getComponent<effects::TextFader>() : nullptr;
  if (typewriter != nullptr && typewriter->isActiveAndEnabled()) {
    // Disabling the typewriter also makes the next tap fail the test above, so that tap turns the
    // page.
    typewriter->setEnabled(false);
    return;
  }
  scenario::advance(engine);
  engine.device().haptic(platform::Haptic::Light);
  scenario::GoMain(engine);
}

void BackPage(BTN& button) {
  state::of(button.engine()).Main.moveRows(-1);
  scenario::GoMain(button.engine());
}

void SentakuNextPage(BTN& button) {
  button.engine().device().haptic(platform::Haptic::Medium);
  state::of(button.engine()).Main.moveRows(1);
  scenario::GoMain(button.engine());
}

void TitleBack(BTN& button) {
  auto& title = state::of(button.engine()).Title;
  title.ProBool = false;
  // Routes without a chapter field hold a null member pointer, which must not be dereferenced.
  // Clearing all others leaves no earlier selection standing on the title screen.
  for (const auto& route : scenario::kRoutes)
    if (route.chapter != nullptr) title.*route.chapter = 0;
  effects::Sound::DeleteInstance(button.engine());
  button.engine().loadScene(state::kTitleScene);
}

}  // namespace controls
