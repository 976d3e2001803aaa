// scenario/tables/nnn_sprite_table.h — character codes of route NNN (Nenene). Her Kyara2 has no code 20.
#pragma once

#include <array>
#include <string_view>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kNNNKyara1 = std::to_array<SpriteRow>({
    twoCodes(10, 11, "Nenene1", "Nenene11"),
    codeRange(12, 19, "Nenene1", "Nenene12", "Nenene19"),
    oneCode(110, "Nenene1", "Nenene110"),
});

inline constexpr auto kNNNKyara2 = std::to_array<SpriteRow>({
    oneCode(21, "Nenene2", "Nenene21"),
    codeRange(22, 29, "Nenene2", "Nenene22", "Nenene29"),
});

// In the scenes, but no code reaches it.
inline constexpr std::string_view kUnreachedPose = "Nenene242";

}  // namespace scenario
