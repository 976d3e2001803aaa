// scenario/tables/shared_sprite_table.h — character codes of routes TEA, YKM and GRD, one table for both
// fields. The first digit names the heroine (1 Matsuri … 5 Nenene); only the poses these stories use
// are listed, so the gaps match nothing.
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

// Lets one number space cover all five heroines by putting a digit in front of the code used in
// her own route: 118 is 1 and 18, so Matsuri18 on Matsuri1, and 2210 is 2 and 210, so Mihomi210 on
// Mihomi2. The same number therefore means different things by route: 110 is Matsuri11 here but
// Matsuri110 in route MTR. The doubled first pose is not kept everywhere: 410 and 411 both give
// Ayume11, yet 510 has no partner 511, and 120 has no 121. Check the exact code here before using
// it in a row.
inline constexpr auto kSharedSprites = std::to_array<SpriteRow>({
    twoCodes(110, 111, "Matsuri1", "Matsuri11"),
    oneCode(112, "Matsuri1", "Matsuri12"),
    oneCode(113, "Matsuri1", "Matsuri13"),
    oneCode(115, "Matsuri1", "Matsuri15"),
    oneCode(116, "Matsuri1", "Matsuri16"),
    oneCode(118, "Matsuri1", "Matsuri18"),
    oneCode(119, "Matsuri1", "Matsuri19"),
    oneCode(1110, "Matsuri1", "Matsuri110"),
    oneCode(120, "Matsuri2", "Matsuri21"),
    oneCode(122, "Matsuri2", "Matsuri22"),
    oneCode(123, "Matsuri2", "Matsuri23"),
    oneCode(125, "Matsuri2", "Matsuri25"),

    twoCodes(210, 211, "Mihomi1", "Mihomi11"),
    codeRange(212, 216, "Mihomi1", "Mihomi12", "Mihomi16"),
    twoCodes(220, 221, "Mihomi2", "Mihomi21"),
    oneCode(222, "Mihomi2", "Mihomi22"),
    oneCode(223, "Mihomi2", "Mihomi23"),
    oneCode(225, "Mihomi2", "Mihomi25"),
    oneCode(229, "Mihomi2", "Mihomi29"),
    oneCode(2210, "Mihomi2", "Mihomi210"),

    twoCodes(310, 311, "Moeko1_2", "Moeko11"),
    codeRange(312, 315, "Moeko1_2", "Moeko12", "Moeko15"),
    codeRange(317, 319, "Moeko1_2", "Moeko17", "Moeko19"),
    oneCode(3111, "Moeko1_2", "Moeko111"),

    twoCodes(410, 411, "Ayume1", "Ayume11"),
    codeRange(412, 414, "Ayume1", "Ayume12", "Ayume14"),
    codeRange(417, 419, "Ayume1", "Ayume17", "Ayume19"),
    oneCode(4111, "Ayume1", "Ayume111"),
    twoCodes(420, 421, "Ayume2", "Ayume21"),
    oneCode(422, "Ayume2", "Ayume22"),
    oneCode(423, "Ayume2", "Ayume23"),
    oneCode(425, "Ayume2", "Ayume25"),
    oneCode(426, "Ayume2", "Ayume26"),
    oneCode(428, "Ayume2", "Ayume28"),

    oneCode(510, "Nenene1", "Nenene11"),
    codeRange(512, 515, "Nenene1", "Nenene12", "Nenene15"),
    oneCode(518, "Nenene1", "Nenene18"),
    oneCode(5110, "Nenene1", "Nenene110"),
    oneCode(521, "Nenene2", "Nenene21"),
    codeRange(525, 527, "Nenene2", "Nenene25", "Nenene27"),
});

}  // namespace scenario
