// scenario/scene_commands.h — the ManageScene words: what each does when its page starts, and how the
// frame driver ends the wait it starts.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "scenario/page_waits.h"

namespace platform {
class Engine;
}

namespace scenario {

enum class WaitEnd {
  None,
  RowsOn,      // add `rows` to Main.I and reload, fade flags untouched
  NextPageGo,  // advance as a timed tap: by the row's jump word, fade flags cleared
};

struct SceneCommand {
  std::string_view word;
  // At scene start.
  bool textWindowOff;  // TextGamen and TextHaikei off
  bool textWindowOn;
  bool startFade;
  bool endFade;
  bool titleEndFade;
  bool nextPageOff;
  bool menuOff;
  bool setSceneF;
  bool setCGSF;
  // In the frame driver, for SceneF waits.
  bool typewritersOff;
  float PageWaits::*countdown;
  WaitEnd end;
  int rows;
};

// In the order they are tested; the first word equal to ManageScene acts. "ED" is handled on its own,
// and the CGSF wait of "CGS" and "EndS" always lasts 3 s.
// clang-format off
//                               word                 winOff winOn  start  end    title  nextOff menuOff SceneF CGSF   twOff  countdown         end                  rows
inline constexpr std::array<SceneCommand, 12> kSceneCommands = {{
    {"S",                 false, false, true,  false, false, false, false, false, false, false, nullptr,          WaitEnd::None,       0},
    {"E",                 false, false, false, true,  false, true,  true,  true,  false, true,  &PageWaits::T2,   WaitEnd::RowsOn,     1},
    {"TitleE",            false, false, false, false, true,  true,  true,  true,  false, true,  &PageWaits::T4,   WaitEnd::RowsOn,     1},
    {"CGE",               true,  false, false, true,  false, true,  true,  true,  false, true,  &PageWaits::T2,   WaitEnd::RowsOn,     1},
    {"EJump2",            false, false, false, true,  false, true,  true,  true,  false, true,  &PageWaits::T2,   WaitEnd::RowsOn,     2},
    {"EJump6",            false, false, false, true,  false, true,  true,  true,  false, true,  &PageWaits::T2,   WaitEnd::RowsOn,     6},
    {"CGS",               true,  false, true,  false, false, false, false, false, true,  false, nullptr,          WaitEnd::None,       0},
    {"EndS",              false, true,  true,  false, false, false, true,  false, true,  false, nullptr,          WaitEnd::None,       0},
    {"DelayGo",           false, false, false, false, false, true,  true,  true,  false, false, &PageWaits::T3,   WaitEnd::NextPageGo, 0},
    {"HalfDelayGo",       false, false, false, false, false, true,  true,  true,  false, false, &PageWaits::T1,   WaitEnd::NextPageGo, 0},
    {"DelayDelayGo",      false, false, false, false, false, true,  true,  true,  false, false, &PageWaits::T5,   WaitEnd::RowsOn,     1},
    {"DelayDelayDelayGo", false, false, false, false, false, true,  true,  true,  false, false, &PageWaits::T7,   WaitEnd::RowsOn,     1},
}};
// clang-format on

// Hands over to the movie scene, which plays the route's ending (or MEK's special movie) and comes back.
inline constexpr std::string_view kEndingMovieWord = "ED";

std::optional<SceneCommand> findSceneCommand(std::string_view word);

// Step 14 of a page: the scene command, then the eye-catch words.
void runSceneCommands(platform::Engine& engine, PageWaits& waits);

}  // namespace scenario
