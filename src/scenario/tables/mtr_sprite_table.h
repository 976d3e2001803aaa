// scenario/tables/mtr_sprite_table.h — character codes of route MTR (Matsuri).
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

// Maps Matsuri's character codes to a group and a pose, with one table per field. Codes 10 and 11
// share a pose, and a range pairs codes with poses in step: 12 is Matsuri12, 19 is Matsuri19.
inline constexpr auto kMTRKyara1 = std::to_array<SpriteRow>({
    twoCodes(10, 11, "Matsuri1", "Matsuri11"),
    codeRange(12, 19, "Matsuri1", "Matsuri12", "Matsuri19"),
    oneCode(110, "Matsuri1", "Matsuri110"),
});

// Code 20 doubles 21, as 10 doubles 11 in the first field.
inline constexpr auto kMTRKyara2 = std::to_array<SpriteRow>({
    twoCodes(20, 21, "Matsuri2", "Matsuri21"),
    codeRange(22, 29, "Matsuri2", "Matsuri22", "Matsuri29"),
    oneCode(210, "Matsuri2", "Matsuri210"),
    oneCode(211, "Matsuri2", "Matsuri211"),
});

}  // namespace scenario
