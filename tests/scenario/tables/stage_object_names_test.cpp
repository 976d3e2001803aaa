// The list of stage objects the route scenes must hold: complete, each name once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "scenario/tables/stage_object_names.h"

namespace {

using scenario::PictureField;

// Checks allStageObjectNames against the lookups that use those objects. The first two tests look
// at the list itself: no repeats, no empty name, its two ends, and a few special objects. The last
// drives the lookups over their input ranges, collects what they switch on and compares that with
// the list in both directions.
TEST(StageObjectNames, EachNameOnceAndNoneEmpty) {
  const std::vector<std::string> names = scenario::allStageObjectNames();
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_EQ(unique.count(""), 0u);
  EXPECT_EQ(names.front(), "Haikei01");
  EXPECT_EQ(names.back(), "SE22");
}

TEST(StageObjectNames, HoldsTheObjectsNoNameOrCodeReaches) {
  const std::vector<std::string> names = scenario::allStageObjectNames();
  // Two overlay names lead to Prologue04, one per picture field, yet it must be listed once.
  for (const char* object : {"f10", "Nenene242", "Prologue04"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), object), 1) << object;
  }
}

// Every lookup, driven with every name of its table and every code up to beyond the highest one,
// switches on only listed objects.
TEST(StageObjectNames, HoldsEveryObjectALookupCanSwitchOn) {
  const std::vector<std::string> names = scenario::allStageObjectNames();
  const std::set<std::string, std::less<>> listed(names.begin(), names.end());
  std::set<std::string, std::less<>> switched;
  // Copies the name into the set, because some lookups return a temporary string that is gone
  // after the call.
  const auto note = [&](std::string_view object) { switched.emplace(object); };

  const PictureField fields[] = {PictureField::Haikei1, PictureField::Haikei2};
  for (const scenario::NamedObject& entry : scenario::kBackgrounds)
    note(*scenario::backgroundObject(entry.name));
  for (const scenario::OverlayEntry& entry : scenario::kOverlays) {
    for (PictureField field : fields) {
      // Some overlays exist in one field only, so an empty result is normal here.
      if (auto object = scenario::overlayObject(entry.name, field)) note(*object);
    }
  }
  for (const scenario::NamedObject& entry : scenario::kDayTitles) note(*scenario::dayTitleObject(entry.name));
  for (int route = 0; route <= 8; ++route) {
    // Every route is tried with the picture names of all routes, not just its own.
    for (const scenario::RoutePictures& pictures : scenario::kEventPictures) {
      for (std::string_view name : pictures.haikei1) {
        for (PictureField field : fields) {
          if (auto object = scenario::eventPictureObject(route, name, field)) note(*object);
        }
      }
    }
    for (int code = 0; code <= 9000; ++code) {
      // The same code goes into both fields, so one call covers the Kyara1 and Kyara2 tables.
      for (const scenario::SpriteSwitch& sprite : scenario::spriteSwitches(route, code, code)) {
        if (!sprite.group.empty()) note(sprite.group);
        note(sprite.pose);
      }
    }
  }
  for (int number = 0; number <= 50; ++number) {
    if (auto object = scenario::musicObject(number)) note(*object);
    if (auto object = scenario::soundEffectObject(number)) note(*object);
  }

  for (const std::string& object : switched) EXPECT_EQ(listed.count(object), 1u) << object;
  // The loop above shows that everything switched on is listed, so a difference of two leaves
  // exactly two listed objects unreached.
  EXPECT_EQ(switched.size() + 2, listed.size()) << "only f10 and Nenene242 are out of reach";
}

}  // namespace
