// scenario/page_steps.h — the presenter's own steps: what one row shows on a freshly loaded page.
#pragma once

#include "platform/stage.h"
#include "state/process_state.h"

namespace scenario {

void showPageText(const platform::Stage& stage, const state::MainStatics& main);
void showChoicePanel(const platform::Stage& stage, const state::MainStatics& main);
// Backgrounds, overlays and day titles, then the route's event pictures.
void showPictures(const platform::Stage& stage, const state::MainStatics& main);
void showSprites(const platform::Stage& stage, const state::MainStatics& main);
// The row's fade cues set controller flags before the controllers' start steps run; the music cue
// fades or ends the music player.
void cuePictureFades(state::ProcessState& state);
void cueCharacterFades(state::ProcessState& state);
void cueMusic(platform::Engine& engine);
void showMusic(const platform::Stage& stage, const state::MainStatics& main);
void showSoundEffect(const platform::Stage& stage, const state::MainStatics& main);
// Voice lines play only while the voice setting is on; it is read once per page.
void playVoice(const platform::Stage& stage, const state::ProcessState& state);
void showDeveloperButton(const platform::Stage& stage, const state::MainStatics& main);
// The back control is not offered where there is no row before the current one.
void offerBackPage(const platform::Stage& stage, const state::MainStatics& main);

}  // namespace scenario
