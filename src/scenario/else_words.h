// scenario/else_words.h — the command words of a row's Else, in the order they are tested, and the two
// words that only the prologue knows.
#pragma once

#include <array>
#include <string_view>

namespace scenario {

enum class ElseCommand { NullHaikei, Shake, Dark, Title, Save1, Save2, Save3, Save4, Save5, Save6, DarkGo };

struct ElseWord {
  std::string_view word;
  ElseCommand command;
};

// The first word equal to Else acts.
inline constexpr std::array<ElseWord, 11> kElseCommands = {{
    {"NullHaikei", ElseCommand::NullHaikei},
    {"Shake", ElseCommand::Shake},
    {"Dark", ElseCommand::Dark},
    {"Title", ElseCommand::Title},
    {"Save1", ElseCommand::Save1},
    {"Save2", ElseCommand::Save2},
    {"Save3", ElseCommand::Save3},
    {"Save4", ElseCommand::Save4},
    {"Save5", ElseCommand::Save5},
    {"Save6", ElseCommand::Save6},
    {"DarkGo", ElseCommand::DarkGo},
}};

// While the prologue is read: the flower panel, and the hand-over to the chosen route's opening.
inline constexpr std::string_view kFlowerPanelWord = "SentakuP";
inline constexpr std::string_view kHandOverWord = "GoMain";

}  // namespace scenario
