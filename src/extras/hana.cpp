#include "extras/hana.h"

#include "effects/sound.h"
#include "platform/engine.h"
#include "scenario/page_turn.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace extras {

// Every entry is open on every visit, whatever the player has reached.
void Hana::start() {
  StartFade.setActive(true);
  for (const platform::ObjectRef* entry : {&MTR, &MHM, &AYM, &MEK, &NNN, &TEA, &YKM}) entry->setActive(true);
}

// Both ways out count down the same T; only one is ever started in a visit.
void Hana::update() {
  auto& state = state::of(engine());
  if (state.Hana.SceneF) leaveForStory();
  if (state.Title.EndF) leaveForTitle();
}

// No music of the flower screen may carry over into the story.
void Hana::leaveForStory() {
  platform::Engine& engine = this->engine();
  EndFade.setActive(true);
  if (!F) {
    F = true;
    effects::Sound::BGMFadeE(engine);
  }
  T -= engine.deltaTime();
  if (T > 0) return;
  effects::Sound::DeleteInstance(engine);
  scenario::GoMain(engine);
  state::of(engine).Hana.SceneF = false;
}

// The title keeps the music that is playing.
void Hana::leaveForTitle() {
  platform::Engine& engine = this->engine();
  EndFade.setActive(true);
  T -= engine.deltaTime();
  if (T > 0) return;
  engine.loadScene(state::kTitleScene);
  state::of(engine).Title.EndF = false;
}

}  // namespace extras
