// scenario/tables/mek_sprite_table.h — character codes of route MEK (Moeko).
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kMEKKyara1 = std::to_array<SpriteRow>({
    twoCodes(10, 11, "Moeko1_2", "Moeko11"),
    codeRange(12, 19, "Moeko1_2", "Moeko12", "Moeko19"),
    oneCode(110, "Moeko1_2", "Moeko110"),
    oneCode(111, "Moeko1_2", "Moeko111"),
    // The Moekod poses, once on her usual group and once on MoekoD_2.
    oneCode(112, "Moeko1_2", "Moekod2"),
    oneCode(113, "Moeko1_2", "Moekod3"),
    oneCode(114, "Moeko1_2", "Moekod4"),
    oneCode(115, "Moeko1_2", "Moekod5"),
    oneCode(116, "Moeko1_2", "Moekod6"),
    oneCode(117, "Moeko1_2", "Moekod7"),
    oneCode(1210, "MoekoD_2", "Moekod1"),
    oneCode(1220, "MoekoD_2", "Moekod2"),
    oneCode(1230, "MoekoD_2", "Moekod3"),
    oneCode(1240, "MoekoD_2", "Moekod4"),
    oneCode(1250, "MoekoD_2", "Moekod5"),
    oneCode(1260, "MoekoD_2", "Moekod6"),
    oneCode(1270, "MoekoD_2", "Moekod7"),
    oneCode(150, "MoekoD_2", "Moeko15"),
    // Mihomi's third set of poses, shown on Moeko's third group in this route.
    twoCodes(30, 31, "Moeko3_2", "Mihomi31"),
    codeRange(32, 38, "Moeko3_2", "Mihomi32", "Mihomi38"),
});

inline constexpr auto kMEKKyara2 = std::to_array<SpriteRow>({
    twoCodes(20, 21, "Moeko2_2", "Moeko21"),
    codeRange(22, 29, "Moeko2_2", "Moeko22", "Moeko29"),
    oneCode(210, "Moeko2_2", "Moeko210"),
    oneCode(211, "Moeko2_2", "Moeko211"),
});

}  // namespace scenario
