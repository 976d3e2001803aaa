// controls/links.h — the staff panel's web links and the share text.
#pragma once

#include <string>

#include "controls/btn.h"

namespace controls {

void SakuyamiURL(BTN& button);
void HotarubiURL(BTN& button);
void MyTwitterURL(BTN& button);
void PraivasyURL(BTN& button);
void KESTRELURL(BTN& button);
void Copy(BTN& button);

// "ゲーム「ヤミツバキ シズミバナ」", an ideographic space, the game's web page.
std::string shareText(const std::string& address);

}  // namespace controls
