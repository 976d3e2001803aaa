// scenario/tables/misato_sprite_table.h — Misato's sprites, in every route; only Kyara1 looks here.
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kMisatoSprites = std::to_array<SpriteRow>({
    codeRange(3101, 3106, "Misato1", "Misato11", "Misato16"),
});

}  // namespace scenario
