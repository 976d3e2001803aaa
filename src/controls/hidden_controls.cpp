#include "controls/hidden_controls.h"

#include "controls/page_advance.h"
#include "effects/sound.h"
#include "game/process_state.h"
#include "title/progress.h"

namespace controls {
namespace {

// Each tap counts on this button's own handler object; the action repeats on every tap past the
// threshold.
bool reached(BTN& button, int threshold) {
  return ++button.Int >= threshold;
}

}  // namespace

void Kaihatsu(BTN& button) {
  if (!reached(button, kDeveloperTaps)) return;
  game::state(button.engine()).Main.KaihatuF = true;
  GoMain(button.engine());
}

void KankeiAll(BTN& button) {
  if (!reached(button, kProgressTaps)) return;
  platform::Engine& engine = button.engine();
  effects::Sound::DeleteInstance(engine);
  title::completeEverything(engine.store(), engine.log());
  engine.loadScene("Title");
}

void KankeiDelete(BTN& button) {
  if (!reached(button, kProgressTaps)) return;
  platform::Engine& engine = button.engine();
  effects::Sound::DeleteInstance(engine);
  title::deleteEverything(engine.store(), engine.log());
  engine.loadScene("Title");
}

}  // namespace controls
