// scenario/tables/mhm_sprite_table.h — character codes of route MHM (Mihomi).
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kMHMKyara1 = std::to_array<SpriteRow>({
    twoCodes(10, 11, "Mihomi1", "Mihomi11"),
    codeRange(12, 19, "Mihomi1", "Mihomi12", "Mihomi19"),
    codeRange(110, 115, "Mihomi1", "Mihomi110", "Mihomi115"),
    // These poses are drawn whole, without a group behind them.
    oneCode(94, kPoseAlone, "Mihomi94"),
    oneCode(95, kPoseAlone, "Mihomi95"),
    oneCode(96, kPoseAlone, "Mihomi96"),
    oneCode(97, kPoseAlone, "Mihomi97"),
    oneCode(98, kPoseAlone, "Mihomi98"),
    oneCode(99, kPoseAlone, "Mihomi99"),
    oneCode(910, kPoseAlone, "Mihomi910"),
});

inline constexpr auto kMHMKyara2 = std::to_array<SpriteRow>({
    twoCodes(20, 21, "Mihomi2", "Mihomi21"),
    codeRange(22, 29, "Mihomi2", "Mihomi22", "Mihomi29"),
    codeRange(210, 212, "Mihomi2", "Mihomi210", "Mihomi212"),
});

}  // namespace scenario
