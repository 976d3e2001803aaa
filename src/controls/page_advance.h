// controls/page_advance.h — moving through the story: the page-advance handlers and the reload of
// the route scene that every other way into a story page goes through.
#pragma once

#include "controls/btn.h"
#include "platform/engine.h"

namespace controls {

void NextPage(BTN& button);
void NextPageGo(platform::Engine& engine);
// Picks the route when none is set yet and loads its scene, which presents row Main.I.
void GoMain(platform::Engine& engine);
void BackPage(BTN& button);
void SentakuNextPage(BTN& button);
void TitleBack(BTN& button);

}  // namespace controls
