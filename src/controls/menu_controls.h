// controls/menu_controls.h — panels that slide in and out, the voice setting and the movie controls.
#pragma once

#include "controls/btn.h"

namespace controls {

void Open(BTN& button);
void Close(BTN& button);
void VoiceOnGo(BTN& button);
void VoiceOffGo(BTN& button);
void PvSkip(BTN& button);
void PvOp(BTN& button);

}  // namespace controls
