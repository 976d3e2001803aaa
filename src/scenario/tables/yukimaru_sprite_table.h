// scenario/tables/yukimaru_sprite_table.h — Yukimaru's sprites, in every route and from both fields.
#pragma once

#include <array>

#include "scenario/tables/sprite_table.h"

namespace scenario {

inline constexpr auto kYukimaruSprites = std::to_array<SpriteRow>({
    codeRange(1001, 1006, "Yukimaru", "Yukimaru1", "Yukimaru6"),
});

}  // namespace scenario
