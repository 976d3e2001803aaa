// scenario/tables/stage_object_names.h — every stage object the tables can switch on, plus the two the
// scenes hold that no name or code reaches. A route scene must carry all of them.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"

namespace scenario {

// Each name once, in table order.
inline std::vector<std::string> allStageObjectNames() {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  const auto add = [&](std::string_view name) {
    if (!name.empty() && seen.insert(std::string(name)).second) names.emplace_back(name);
  };
  const auto addSprites = [&](std::span<const SpriteCode> table) {
    for (const SpriteCode& entry : table) {
      add(entry.group);
      add(entry.pose.view());
    }
  };

  for (const NamedObject& entry : kBackgrounds) add(entry.object);
  for (const OverlayEntry& entry : kOverlays) add(entry.object);
  add(kUnreachedOverlay);
  for (const NamedObject& entry : kDayTitles) add(entry.object);
  for (int route = 0; route < static_cast<int>(kEventPictures.size()); ++route) {
    for (std::string_view name : kEventPictures[route].haikei1) {
      add(*eventPictureObject(route, name, PictureField::Haikei1));
    }
  }
  addSprites(kSpriteCodes<kMisatoSprites>);
  addSprites(kSpriteCodes<kYukimaruSprites>);
  for (const RouteSprites& route : kRouteSprites) {
    addSprites(route.kyara1);
    addSprites(route.kyara2);
  }
  add(kUnreachedPose);
  for (int bgm = 1; bgm <= kMusic.count; ++bgm) add(*musicObject(bgm));
  for (int se = 1; se <= kSoundEffects.count; ++se) add(*soundEffectObject(se));
  return names;
}

}  // namespace scenario
