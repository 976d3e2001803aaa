// controls/hidden_controls.h — controls that act only after many taps in one visit of their screen.
#pragma once

#include "controls/btn.h"

namespace controls {

inline constexpr int kDeveloperTaps = 10;
inline constexpr int kProgressTaps = 20;

// Developer mode: the route scene is reloaded with its developer button shown.
void Kaihatsu(BTN& button);
// Every chapter, ending and flower unlocked, then back to the title.
void KankeiAll(BTN& button);
// Progress deleted, then back to the title, which behaves as on a fresh installation.
void KankeiDelete(BTN& button);

}  // namespace controls
