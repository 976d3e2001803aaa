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
void showMusic(const Stage& stage, const MainStatics& main);
void showSoundEffect(const Stage& stage, const MainStatics& main);
void showDeveloperButton(const Stage& stage, const MainStatics& main);

}  // namespace scenario
