// controls/choices.h — the options of the choice panels: each moves the row by a fixed offset and
// reloads the route scene there.
#pragma once

#include "controls/btn.h"

namespace controls {

void Sentaku1(BTN& button);
void Sentaku2(BTN& button);
// The prologue's flower panel.
void SentakuP(BTN& button);

}  // namespace controls
