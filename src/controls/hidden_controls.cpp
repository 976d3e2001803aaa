/*
 * Counts taps on hidden buttons and acts once a threshold is reached. The progress actions drop
 * the sound instance, change the stored progress and then load the title scene.
 */
#include "controls/hidden_controls.h"

#include "controls/page_advance.h"
#include "effects/sound.h"
#include "progress/progress.h"
#include "scenario/page_turn.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace controls {
namespace {

// Each tap counts on this button's own handler object; the action repeats on every tap past the
// threshold.
bool reached(BTN& button, int threshold) {
  // Counts before comparing, so with a threshold of 10 the tenth tap already acts.
  return ++button.Int >= threshold;
}

}  // namespace

void Kaihatsu(BTN& button) {
  if (!reached(button, kDeveloperTaps)) return;
  // Set before GoMain, so the flag is already up when the route scene is reloaded.
  state::of(button.engine()).Main.KaihatuF = true;
  scenario::GoMain(button.engine());
}

void KankeiAll(BTN& button) {
  if (!reached(button, kProgressTaps)) return;
  platform::Engine& engine = button.engine();
  effects::Sound::DeleteInstance(engine);
  progress::completeEverything(engine.store(), engine.log());
  engine.loadScene(state::kTitleScene);
}

void KankeiDelete(BTN& button) {
  if (!reached(button, kProgressTaps)) return;
  platform::Engine& engine = button.engine();
  effects::Sound::DeleteInstance(engine);
  progress::deleteEverything(engine.store(), engine.log());
  engine.loadScene(state::kTitleScene);
}

}  // namespace controls
