// scenario/tables/jump_words.h — how many rows a page advance moves, by the row's ManageScene word.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace scenario {

inline constexpr std::array<std::pair<std::string_view, int>, 10> kJumpWords = {{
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
  for (const auto& [word, rows] : kJumpWords)
    if (word == manageScene) return rows;
  return 1;
}

}  // namespace scenario
