// scenario/page_steps.h — the presenter's own steps: what one row shows on a freshly loaded page.
#pragma once

#include "game/process_state.h"
#include "scenario/stage.h"

namespace scenario {

void showPageText(const Stage& stage, const MainStatics& main);
void showChoicePanel(const Stage& stage, const MainStatics& main);
// Backgrounds, overlays and day titles, then the route's event pictures.
void showPictures(const Stage& stage, const MainStatics& main);
void showSprites(const Stage& stage, const MainStatics& main);
// The row's fade cues set controller flags before the controllers' start steps run; the music cue
// fades or ends the music player.
void cuePictureFades(game::ProcessState& state);
void cueCharacterFades(game::ProcessState& state);
void cueMusic(platform::Engine& engine);
void showMusic(const Stage& stage, const MainStatics& main);
void showSoundEffect(const Stage& stage, const MainStatics& main);
// Voice lines play only while the voice setting is on; it is read once per page.
void playVoice(const Stage& stage, const game::ProcessState& state);
void showDeveloperButton(const Stage& stage, const MainStatics& main);
// The back control is not offered where there is no row before the current one.
void offerBackPage(const Stage& stage, const MainStatics& main);

}  // namespace scenario
