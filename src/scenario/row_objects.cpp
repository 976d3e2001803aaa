/*
 * Works out the names of the stage objects that rows can switch on. pictureObjects feeds
 * rowObjects, which routeObjects runs over a whole sheet, gathering the names in a set;
 * rowSwitchedObjects starts from the tables instead and reads no book. Nothing is switched here:
 * the functions only return names.
 */
#include "scenario/row_objects.h"

#include <optional>
#include <string_view>

#include "scenario/eye_catches.h"
#include "scenario/routes.h"
#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"
#include "scenario/tables/stage_object_names.h"
#include "scenario/tables/voice_table.h"

namespace scenario {

std::vector<std::string> pictureObjects(int route, const Param& row) {
  std::vector<std::string> names;
  // Tries one table on both picture fields before the next table is tried, which gives the order
  // by kind first, field second. A name found in several tables adds an object for each.
  const auto both = [&](auto&& lookup) {
    for (auto [name, field] :
         {std::pair{&row.Haikei1, PictureField::Haikei1}, std::pair{&row.Haikei2, PictureField::Haikei2}})
      if (auto object = lookup(*name, field)) names.emplace_back(*object);
  };
  both([](std::string_view name, PictureField) { return backgroundObject(name); });
  both([](std::string_view name, PictureField field) { return overlayObject(name, field); });
  both([](std::string_view name, PictureField) { return dayTitleObject(name); });
  both([route](std::string_view name, PictureField field) { return eventPictureObject(route, name, field); });
  return names;
}

std::vector<std::string> rowObjects(int route, const Param& row) {
  std::vector<std::string> names = pictureObjects(route, row);
  for (const SpriteSwitch& sprite : spriteSwitches(route, row.Kyara1, row.Kyara2)) {
    // The group goes in ahead of its pose; a sprite without a group adds the pose alone.
    if (!sprite.group.empty()) names.emplace_back(sprite.group);
    names.emplace_back(sprite.pose);
  }
  if (auto music = musicObject(row.BGM)) names.push_back(*music);
  if (auto effect = soundEffectObject(row.SE)) names.push_back(*effect);
  // The row may be read with the prologue flag on or off, so the voices of both cases are listed.
  // The same name can come twice; routeObjects' set folds the two.
  for (bool prologue : {false, true})
    for (std::string& voice : voiceObjects(row.Voice, route, prologue)) names.push_back(std::move(voice));
  return names;
}

std::set<std::string> routeObjects(const Entity_Sheet& book, int route) {
  std::set<std::string> names;
  // The route number is also the sheet's index; one outside the book gives an empty set.
  if (route < 0 || static_cast<std::size_t>(route) >= book.sheets.size()) return names;
  for (const Param& row : book.sheets[static_cast<std::size_t>(route)].list)
    for (std::string& name : rowObjects(route, row)) names.insert(std::move(name));
  // Guards the table index as well: only routes 1 to 5 add eye-catch sprites.
  if (isHeroineRoute(route)) {
    const RouteEyeCatch& eyeCatch = kRouteEyeCatches[static_cast<std::size_t>(route)];
    names.emplace(eyeCatch.spriteGroup);
    names.emplace(eyeCatch.spritePose);
  }
  return names;
}

std::set<std::string> rowSwitchedObjects() {
  std::set<std::string> names;
  for (std::string& name : allStageObjectNames()) names.insert(std::move(name));
  // Both ends of a range are included: first 1 and last 3 give three names.
  for (const VoiceObjectRange& range : kVoiceObjects)
    for (int number = range.first; number <= range.last; ++number)
      names.insert(voiceObjectName(range.prefix, number, range.digits));
  // Walks the whole table, not only the heroine routes, so empty names are left out.
  for (const RouteEyeCatch& eyeCatch : kRouteEyeCatches) {
    if (!eyeCatch.spriteGroup.empty()) names.emplace(eyeCatch.spriteGroup);
    if (!eyeCatch.spritePose.empty()) names.emplace(eyeCatch.spritePose);
  }
  return names;
}

}  // namespace scenario
