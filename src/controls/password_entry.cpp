#include "controls/password_entry.h"

#include <string>

#include "controls/page_advance.h"
#include "effects/sound.h"
#include "scenario/page_turn.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace controls {

void GRDScene(BTN& button) {
  platform::Engine& engine = button.engine();
  auto& state = state::of(engine);
  const std::u16string& password = state::settings(engine).clearPassword;
  // Content that sets no password keeps the hidden route closed, even to an empty entry.
  if (password.empty() || state.Aikotoba.str != password) {
    state.Aikotoba.GRDF = true;
    return;
  }
  state.Title.GRDInt = 1;
  effects::Sound::DeleteInstance(engine);
  scenario::GoMain(engine);
}

}  // namespace controls
