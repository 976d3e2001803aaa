// scenario/tables/aym_sprite_table.h — character codes of route AYM (Ayume). Her Kyara1 poses come on four
// groups, picked by the first digit of the code (1, 3, 4, 5); the Master appears in both fields.
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kAYMKyara1 = std::to_array<SpriteRow>({
    twoCodes(10, 11, "Ayume1", "Ayume11"),
    codeRange(12, 19, "Ayume1", "Ayume12", "Ayume19"),
    codeRange(110, 116, "Ayume1", "Ayume110", "Ayume116"),

    twoCodes(30, 31, "AyumeMe12", "Ayume11"),
    codeRange(32, 39, "AyumeMe12", "Ayume12", "Ayume19"),
    codeRange(310, 316, "AyumeMe12", "Ayume110", "Ayume116"),

    twoCodes(40, 41, "AyumeMe22", "Ayume11"),
    codeRange(42, 49, "AyumeMe22", "Ayume12", "Ayume19"),
    codeRange(410, 416, "AyumeMe22", "Ayume110", "Ayume116"),

    twoCodes(50, 51, "AyumeMe32", "Ayume11"),
    codeRange(52, 59, "AyumeMe32", "Ayume12", "Ayume19"),
    codeRange(510, 516, "AyumeMe32", "Ayume110", "Ayume116"),

    codeRange(8101, 8103, "Master", "Master1", "Master3"),
});

inline constexpr auto kAYMKyara2 = std::to_array<SpriteRow>({
    twoCodes(20, 21, "Ayume2", "Ayume21"),
    codeRange(22, 29, "Ayume2", "Ayume22", "Ayume29"),
    codeRange(8101, 8103, "Master", "Master1", "Master3"),
});

}  // namespace scenario
