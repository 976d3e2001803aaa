// scenario/tables/sprite_lookup.h — which sprite tables a route's Kyara1 and Kyara2 look in, in the order
// the page switches their objects on.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "scenario/tables/aym_sprite_table.h"
#include "scenario/tables/mek_sprite_table.h"
#include "scenario/tables/mhm_sprite_table.h"
#include "scenario/tables/misato_sprite_table.h"
#include "scenario/tables/mtr_sprite_table.h"
#include "scenario/tables/nnn_sprite_table.h"
#include "scenario/tables/shared_sprite_table.h"
#include "scenario/tables/sprite_table.h"
#include "scenario/tables/yukimaru_sprite_table.h"

namespace scenario {

// Collects the sprites to switch on for a row's two character codes. spriteSwitches searches the
// tables that serve every route first, then the pair that kRouteSprites holds for the route
// number, and returns the finds in that order.
struct RouteSprites {
  std::span<const SpriteCode> kyara1;
  std::span<const SpriteCode> kyara2;
};

// By route number; the prologue has no characters of its own.
inline constexpr std::array<RouteSprites, 9> kRouteSprites = {{
    {},
    {kSpriteCodes<kMTRKyara1>, kSpriteCodes<kMTRKyara2>},
    {kSpriteCodes<kMHMKyara1>, kSpriteCodes<kMHMKyara2>},
    {kSpriteCodes<kMEKKyara1>, kSpriteCodes<kMEKKyara2>},
    {kSpriteCodes<kAYMKyara1>, kSpriteCodes<kAYMKyara2>},
    {kSpriteCodes<kNNNKyara1>, kSpriteCodes<kNNNKyara2>},
    {kSpriteCodes<kSharedSprites>, kSpriteCodes<kSharedSprites>},
    {kSpriteCodes<kSharedSprites>, kSpriteCodes<kSharedSprites>},
    {kSpriteCodes<kSharedSprites>, kSpriteCodes<kSharedSprites>},
}};

// A find does not end the search, so up to five switches can come back, and an unknown code adds
// nothing. In route 4, code 8101 in both fields adds the Master's switch twice, once from each
// table.
inline std::vector<SpriteSwitch> spriteSwitches(int route, int kyara1, int kyara2) {
  std::vector<SpriteSwitch> switches;
  const auto look = [&switches](std::span<const SpriteCode> table, int code) {
    if (const std::optional<SpriteSwitch> found = findSprite(table, code)) switches.push_back(*found);
  };
  look(kSpriteCodes<kMisatoSprites>, kyara1);
  look(kSpriteCodes<kYukimaruSprites>, kyara1);
  look(kSpriteCodes<kYukimaruSprites>, kyara2);
  // Guards the index. A route number outside the table still gets the finds from the common tables
  // above, and route 0 passes the check but has empty spans.
  if (route >= 0 && route < static_cast<int>(kRouteSprites.size())) {
    look(kRouteSprites[route].kyara1, kyara1);
    look(kRouteSprites[route].kyara2, kyara2);
  }
  return switches;
}

}  // namespace scenario
