// controls/page_advance.h — the page-advance handlers: taps and the menu's controls, onto the story
// engine's page turn.
#pragma once

#include "controls/btn.h"
#include "platform/engine.h"

namespace controls {

void NextPage(BTN& button);
void BackPage(BTN& button);
void SentakuNextPage(BTN& button);
void TitleBack(BTN& button);

}  // namespace controls
