// controls/chapter_select.h — where the title screen, the flower screen and the gallery send the player:
// the handlers only write the selection; the screen that is showing fades out and makes the move.
#pragma once

#include <array>
#include <string_view>

#include "controls/btn.h"
#include "state/title_statics.h"

namespace platform {
class HandlerRegistry;
}

namespace controls {

// The title screen's chapter buttons, by the chapter value they choose (1 to 6) of the route whose
// value they set. The first day also plays the prologue.
struct RouteChapterButtons {
  int state::TitleStatics::*chapter;
  std::array<std::string_view, 6> handlers;  // chapter values 1 to 6
};

inline constexpr std::array<RouteChapterButtons, 5> kChapterButtons = {{
    {&state::TitleStatics::MTRInt, {"MTR1Day", "MTR2Day", "MTR3Day", "MTR4Day", "MTR4BadDay", "MTR4trueDay"}},
    {&state::TitleStatics::MHMInt, {"MHM1Day", "MHM2Day", "MHM3Day", "MHM4Day", "MHM4BadDay", "MHM4trueDay"}},
    {&state::TitleStatics::MEKInt, {"MEK1Day", "MEK2Day", "MEK3Day", "MEK4Day", "MEK4BadDay", "MEK4trueDay"}},
    {&state::TitleStatics::AYMInt, {"AYM1Day", "AYM2Day", "AYM3Day", "AYM4Day", "AYM4BadDay", "AYM4trueDay"}},
    {&state::TitleStatics::NNNInt, {"NNN1Day", "NNN2Day", "NNN3Day", "NNN4Day", "NNN4BadDay", "NNN4trueDay"}},
}};

// The flower screen's entries each choose the extra chapter of one route.
inline constexpr int kExtraChapter = 7;

struct ExtraChapterButton {
  std::string_view handler;
  int state::TitleStatics::*chapter;
};

inline constexpr std::array<ExtraChapterButton, 7> kExtraChapterButtons = {{
    {"ExMTR", &state::TitleStatics::MTRInt},
    {"ExMHM", &state::TitleStatics::MHMInt},
    {"ExMEK", &state::TitleStatics::MEKInt},
    {"ExAYM", &state::TitleStatics::AYMInt},
    {"ExNNN", &state::TitleStatics::NNNInt},
    {"ExTEA", &state::TitleStatics::TEAInt},
    {"ExYKM", &state::TitleStatics::YKMInt},
}};

// Registers BTN.<handler> for every button of both tables.
void addChapterButtons(platform::HandlerRegistry& handlers);

void EndScene(BTN& button);
void HanaScene(BTN& button);
void GallayScene(BTN& button);
void GallayPlus(BTN& button);
void GallayMinus(BTN& button);

}  // namespace controls
