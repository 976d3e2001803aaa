// The character tables as a whole: no code listed twice, the counts the story data relies on, and
// exactly the sprite objects the route scenes hold.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "scenario/tables/sprite_lookup.h"

namespace {

using scenario::kSpriteCodes;
using scenario::SpriteCode;

// Checks the sprite code tables as data, without going through the lookup. kAllTables gathers them
// under readable names, and two tests walk it: one looks for repeated codes within a table, the
// other collects every group and pose and compares them with the set that sceneSpriteObjects
// builds by hand. A new table has to be added to kAllTables, or neither test sees it.
struct NamedTable {
  std::string_view name;
  std::span<const SpriteCode> codes;
};

const NamedTable kAllTables[] = {
    {"Misato", kSpriteCodes<scenario::kMisatoSprites>},
    {"Yukimaru", kSpriteCodes<scenario::kYukimaruSprites>},
    {"MTR Kyara1", kSpriteCodes<scenario::kMTRKyara1>},
    {"MTR Kyara2", kSpriteCodes<scenario::kMTRKyara2>},
    {"MHM Kyara1", kSpriteCodes<scenario::kMHMKyara1>},
    {"MHM Kyara2", kSpriteCodes<scenario::kMHMKyara2>},
    {"MEK Kyara1", kSpriteCodes<scenario::kMEKKyara1>},
    {"MEK Kyara2", kSpriteCodes<scenario::kMEKKyara2>},
    {"AYM Kyara1", kSpriteCodes<scenario::kAYMKyara1>},
    {"AYM Kyara2", kSpriteCodes<scenario::kAYMKyara2>},
    {"NNN Kyara1", kSpriteCodes<scenario::kNNNKyara1>},
    {"NNN Kyara2", kSpriteCodes<scenario::kNNNKyara2>},
    {"routes 6 to 8", kSpriteCodes<scenario::kSharedSprites>},
};

TEST(SpriteTables, NoTableListsACodeTwice) {
  for (const NamedTable& table : kAllTables) {
    std::set<int> codes;
    for (const SpriteCode& entry : table.codes) {
      // insert() reports false in second when the code is already in the set. The set is fresh for
      // each table, since different tables may use the same code.
      EXPECT_TRUE(codes.insert(entry.code).second) << table.name << ": " << entry.code;
    }
  }
}

TEST(SpriteTables, TheSharedTableOfRoutes6To8Has64Codes) {
  EXPECT_EQ(kSpriteCodes<scenario::kSharedSprites>.size(), 64u);
}

// The sprite groups and poses of the route scenes, written out independently of the tables.
std::set<std::string> sceneSpriteObjects() {
  // A stem with a run of numbers, both ends included: {"Misato", 11, 16} stands for the six names
  // Misato11 to Misato16.
  struct PoseRun {
    std::string_view stem;
    int first;
    int last;
  };
  const PoseRun poses[] = {
      {"Misato", 11, 16},    {"Matsuri", 11, 19},  {"Matsuri", 110, 110}, {"Matsuri", 21, 29},
      {"Matsuri", 210, 211}, {"Mihomi", 11, 19},   {"Mihomi", 110, 115},  {"Mihomi", 21, 29},
      {"Mihomi", 210, 212},  {"Mihomi", 31, 38},   {"Mihomi", 94, 99},    {"Mihomi", 910, 910},
      {"Moeko", 11, 19},     {"Moeko", 110, 111},  {"Moekod", 1, 7},      {"Moeko", 21, 29},
      {"Moeko", 210, 211},   {"Ayume", 11, 19},    {"Ayume", 110, 116},   {"Ayume", 21, 29},
      {"Nenene", 11, 19},    {"Nenene", 110, 110}, {"Nenene", 21, 29},    {"Master", 1, 3},
      {"Yukimaru", 1, 6},
  };
  // The groups are listed whole, because their names follow no numbering that a run could express.
  std::set<std::string> objects = {"Misato1",   "Matsuri1",  "Matsuri2", "Mihomi1", "Mihomi2", "Moeko1_2",
                                   "Moeko2_2",  "Moeko3_2",  "MoekoD_2", "Ayume1",  "Ayume2",  "AyumeMe12",
                                   "AyumeMe22", "AyumeMe32", "Nenene1",  "Nenene2", "Master",  "Yukimaru"};
  for (const PoseRun& run : poses) {
    for (int number = run.first; number <= run.last; ++number) {
      objects.insert(std::string(run.stem) + std::to_string(number));
    }
  }
  return objects;
}

TEST(SpriteTables, CodesReachEverySpriteObjectOfTheScenesButNenene242AndNothingElse) {
  std::set<std::string> reached;
  for (const NamedTable& table : kAllTables) {
    for (const SpriteCode& entry : table.codes) {
      // Poses shown alone have no group, and an empty name would not match any scene object.
      if (!entry.group.empty()) reached.emplace(entry.group);
      reached.emplace(entry.pose.view());
    }
  }
  const std::set<std::string> scene = sceneSpriteObjects();
  // 18 groups and 151 poses. The set would drop a name entered twice, so the sum also shows that
  // no runs overlap and that no group shares a name with a pose.
  EXPECT_EQ(scene.size(), 18u + 151u);
  // Equality works both ways: a mistyped object in a table and a scene object that no code reaches
  // both fail here.
  EXPECT_EQ(reached, scene);
}

}  // namespace
