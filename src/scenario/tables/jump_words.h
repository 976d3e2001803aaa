// scenario/tables/jump_words.h — how many rows a page advance moves, by the row's ManageScene word.
#pragma once

#include <array>
#include <string_view>

#include "platform/word_table.h"

namespace scenario {

inline constexpr std::array<platform::WordEntry<int>, 10> kJumpWords = {{
    {"Jump1", 1},
    {"Jump2", 2},
    {"Jump3", 3},
    {"Jump4", 4},
    {"Jump5", 5},
    {"Jump6", 6},
    {"Jump7", 7},
    {"Jump8", 8},
    {"Jump9", 9},
    {"Jump10", 10},
}};

// Any other word, and an empty one, moves one row.
constexpr int rowsToMove(std::string_view manageScene) {
  const auto jump = platform::lookup(kJumpWords, manageScene);
  return jump ? jump->value : 1;
}

}  // namespace scenario
