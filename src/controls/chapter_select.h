// controls/chapter_select.h — where the title screen, the flower screen and the gallery send the player:
// the handlers only write the selection; the screen that is showing fades out and makes the move.
#pragma once

#include <array>
#include <string_view>

#include "controls/btn.h"
#include "title/title_statics.h"

namespace platform {
class HandlerRegistry;
}

namespace controls {

// The title screen's chapter buttons, by the chapter value they choose (1 to 6) of the route whose
// value they set. The first day also plays the prologue.
struct RouteChapterButtons {
  int title::TitleStatics::*chapter;
  std::array<std::string_view, 6> handlers;  // chapter values 1 to 6
};

inline constexpr std::array<RouteChapterButtons, 5> kChapterButtons = {{
    {&title::TitleStatics::MTRInt, {"MTR1Day", "MTR2Day", "MTR3Day", "MTR4Day", "MTR4BadDay", "MTR4trueDay"}},
    {&title::TitleStatics::MHMInt, {"MHM1Day", "MHM2Day", "MHM3Day", "MHM4Day", "MHM4BadDay", "MHM4trueDay"}},
    {&title::TitleStatics::MEKInt, {"MEK1Day", "MEK2Day", "MEK3Day", "MEK4Day", "MEK4BadDay", "MEK4trueDay"}},
    {&title::TitleStatics::AYMInt, {"AYM1Day", "AYM2Day", "AYM3Day", "AYM4Day", "AYM4BadDay", "AYM4trueDay"}},
    {&title::TitleStatics::NNNInt, {"NNN1Day", "NNN2Day", "NNN3Day", "NNN4Day", "NNN4BadDay", "NNN4trueDay"}},
}};

// The flower screen's entries each choose the extra chapter of one route.
inline constexpr int kExtraChapter = 7;

struct ExtraChapterButton {
  std::string_view handler;
  int title::TitleStatics::*chapter;
};

inline constexpr std::array<ExtraChapterButton, 7> kExtraChapterButtons = {{
    {"ExMTR", &title::TitleStatics::MTRInt},
    {"ExMHM", &title::TitleStatics::MHMInt},
    {"ExMEK", &title::TitleStatics::MEKInt},
    {"ExAYM", &title::TitleStatics::AYMInt},
    {"ExNNN", &title::TitleStatics::NNNInt},
    {"ExTEA", &title::TitleStatics::TEAInt},
    {"ExYKM", &title::TitleStatics::YKMInt},
}};

// Registers BTN.<handler> for every button of both tables.
void addChapterButtons(platform::HandlerRegistry& handlers);

void EndScene(BTN& button);
void HanaScene(BTN& button);
void GallayScene(BTN& button);
void GallayPlus(BTN& button);
void GallayMinus(BTN& button);

}  // namespace controls
