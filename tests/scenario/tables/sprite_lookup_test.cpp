// Character codes: which group and pose a Kyara1 or Kyara2 code shows in each route, and in which order
// a row's sprites are switched on.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "scenario/tables/sprite_lookup.h"

namespace scenario {

// Checks spriteSwitches, which turns a route and a row's two character codes into an ordered list
// of group and pose pairs to switch on. Most tests pass a list of CodeCase entries to expectCases,
// which looks up one code in one field and compares the whole result. The last test uses RowCase
// to fill both fields at once and so fixes the order. PrintTo makes failed comparisons readable,
// and it has to stand in the namespace of SpriteSwitch for GoogleTest to find it.
void PrintTo(const SpriteSwitch& sprite, std::ostream* out) {
  *out << '{' << sprite.group << " + " << sprite.pose << '}';
}

}  // namespace scenario

namespace {

using scenario::SpriteSwitch;
using scenario::spriteSwitches;

enum Field { Kyara1, Kyara2 };

// One code in one field; an empty pose means the code shows nothing there.
struct CodeCase {
  int route;
  Field field;
  int code;
  // Left out together with the pose for a code that shows nothing. A pose that is switched on
  // without a group has kPoseAlone here.
  std::string_view group = {};
  std::string_view pose = {};
};

// The other field gets 0, which shows nothing, so whatever comes back is due to the one code under
// test.
std::vector<SpriteSwitch> lookUp(const CodeCase& c) {
  return c.field == Kyara1 ? spriteSwitches(c.route, c.code, 0) : spriteSwitches(c.route, 0, c.code);
}

std::vector<SpriteSwitch> expected(const CodeCase& c) {
  // The pose decides, not the group, because a pose shown alone is still a result.
  if (c.pose.empty()) return {};
  // Exactly one pair: a code that switched on a second sprite as well would fail the comparison.
  return {{c.group, c.pose}};
}

void expectCases(std::initializer_list<CodeCase> cases) {
  for (const CodeCase& c : cases) {
    // Each failure is reported from this same line, so the message has to name the route, field
    // and code to tell the cases apart.
    EXPECT_EQ(lookUp(c), expected(c))
        << "route " << c.route << (c.field == Kyara1 ? " Kyara1 " : " Kyara2 ") << c.code;
  }
}

// Code 110 shows the trade-off: in routes 1 to 5 it is a pose of that route's own heroine, such as
// Mihomi110 in route 2, but in routes 6 to 8 it is Matsuri11, and in route 0 nothing. Different
// codes may also share a pose: 10 and 11 both give Matsuri11 in route 1, and in route 3 both 112
// and 1220 give Moekod2, under different groups.
TEST(SpriteLookup, CodesThatMeanDifferentThingsInDifferentRoutes) {
  expectCases({
      {1, Kyara1, 10, "Matsuri1", "Matsuri11"},
      {1, Kyara1, 11, "Matsuri1", "Matsuri11"},
      {1, Kyara2, 20, "Matsuri2", "Matsuri21"},
      {5, Kyara2, 20},
      {5, Kyara2, 21, "Nenene2", "Nenene21"},
      {1, Kyara1, 110, "Matsuri1", "Matsuri110"},
      {2, Kyara1, 110, "Mihomi1", "Mihomi110"},
      {3, Kyara1, 110, "Moeko1_2", "Moeko110"},
      {4, Kyara1, 110, "Ayume1", "Ayume110"},
      {5, Kyara1, 110, "Nenene1", "Nenene110"},
      {6, Kyara1, 110, "Matsuri1", "Matsuri11"},
      {7, Kyara1, 110, "Matsuri1", "Matsuri11"},
      {8, Kyara1, 110, "Matsuri1", "Matsuri11"},
      {0, Kyara1, 110},
      {3, Kyara1, 112, "Moeko1_2", "Moekod2"},
      {3, Kyara1, 1220, "MoekoD_2", "Moekod2"},
      {4, Kyara1, 47, "AyumeMe22", "Ayume17"},
      {0, Kyara1, 47},
      {1, Kyara1, 47},
      {2, Kyara1, 47},
      {3, Kyara1, 47},
      {5, Kyara1, 47},
      {6, Kyara1, 47},
      {2, Kyara1, 96, scenario::kPoseAlone, "Mihomi96"},
      {4, Kyara1, 8102, "Master", "Master2"},
      {4, Kyara2, 8102, "Master", "Master2"},
      {1, Kyara1, 8102},
      {6, Kyara1, 8102},
      {6, Kyara1, 14},
      {6, Kyara1, 511},
      {6, Kyara1, 520},
  });
}

// Misato answers to 3101 to 3106 in Kyara1 only, whereas Yukimaru answers to 1001 to 1006 in both
// fields. The last digit is the pose, so 3106 gives Misato16 and 1006 gives Yukimaru6.
TEST(SpriteLookup, MisatoAndYukimaruAppearInEveryRoute) {
  // Route 0 is included on purpose: it has no heroine sprites, but these two must still appear
  // there.
  for (int route = 0; route <= 8; ++route) {
    expectCases({
        {route, Kyara1, 3101, "Misato1", "Misato11"},
        {route, Kyara1, 3106, "Misato1", "Misato16"},
        {route, Kyara2, 3101},
        {route, Kyara1, 3100},
        {route, Kyara1, 3107},
        {route, Kyara1, 1001, "Yukimaru", "Yukimaru1"},
        {route, Kyara2, 1001, "Yukimaru", "Yukimaru1"},
        {route, Kyara2, 1006, "Yukimaru", "Yukimaru6"},
        {route, Kyara1, 1000},
        {route, Kyara2, 1007},
    });
  }
}

// In route 1, code 10 works in Kyara1 but not in Kyara2, and code 20 the other way round. Routes 6
// and 8 are the contrast, taking 110 and 525 in Kyara2 as well. Code 0 and the unknown routes 9
// and -1 must give an empty list.
TEST(SpriteLookup, HeroineRoutesKeepSeparateTablesForEachField) {
  expectCases({
      {1, Kyara1, 20},
      {1, Kyara2, 10},
      {2, Kyara2, 96},
      {4, Kyara2, 47},
      {6, Kyara2, 110, "Matsuri1", "Matsuri11"},
      {8, Kyara2, 525, "Nenene2", "Nenene25"},
      {1, Kyara1, 0},
      {1, Kyara2, 0},
      {9, Kyara1, 10},
      {-1, Kyara1, 10},
  });
}

// Each run is probed at its ends and just outside them. Route 4 reuses the poses of Ayume1 in
// three more groups: the leading digit 3, 4 or 5 picks AyumeMe12, AyumeMe22 or AyumeMe32 and the
// rest picks the pose, so 316 gives Ayume116 in AyumeMe12. Route 3 has the irregular codes: 1210
// to 1270 count in tens, so 1215 shows nothing, 150 stands alone between two unused codes, and 30
// to 38 show Mihomi poses inside the group Moeko3_2.
TEST(SpriteLookup, RangeEndsOfTheHeroineRoutes) {
  expectCases({
      // MTR
      {1, Kyara1, 9},
      {1, Kyara1, 12, "Matsuri1", "Matsuri12"},
      {1, Kyara1, 19, "Matsuri1", "Matsuri19"},
      {1, Kyara1, 111},
      {1, Kyara1, 120},
      {1, Kyara2, 19},
      {1, Kyara2, 21, "Matsuri2", "Matsuri21"},
      {1, Kyara2, 22, "Matsuri2", "Matsuri22"},
      {1, Kyara2, 29, "Matsuri2", "Matsuri29"},
      {1, Kyara2, 30},
      {1, Kyara2, 210, "Matsuri2", "Matsuri210"},
      {1, Kyara2, 211, "Matsuri2", "Matsuri211"},
      {1, Kyara2, 212},
      // MHM
      {2, Kyara1, 10, "Mihomi1", "Mihomi11"},
      {2, Kyara1, 11, "Mihomi1", "Mihomi11"},
      {2, Kyara1, 12, "Mihomi1", "Mihomi12"},
      {2, Kyara1, 19, "Mihomi1", "Mihomi19"},
      {2, Kyara1, 115, "Mihomi1", "Mihomi115"},
      {2, Kyara1, 116},
      {2, Kyara1, 93},
      {2, Kyara1, 94, scenario::kPoseAlone, "Mihomi94"},
      {2, Kyara1, 99, scenario::kPoseAlone, "Mihomi99"},
      {2, Kyara1, 100},
      {2, Kyara1, 910, scenario::kPoseAlone, "Mihomi910"},
      {2, Kyara1, 911},
      {2, Kyara2, 20, "Mihomi2", "Mihomi21"},
      {2, Kyara2, 29, "Mihomi2", "Mihomi29"},
      {2, Kyara2, 210, "Mihomi2", "Mihomi210"},
      {2, Kyara2, 212, "Mihomi2", "Mihomi212"},
      {2, Kyara2, 213},
      // MEK
      {3, Kyara1, 10, "Moeko1_2", "Moeko11"},
      {3, Kyara1, 19, "Moeko1_2", "Moeko19"},
      {3, Kyara1, 111, "Moeko1_2", "Moeko111"},
      {3, Kyara1, 117, "Moeko1_2", "Moekod7"},
      {3, Kyara1, 118},
      {3, Kyara1, 1200},
      {3, Kyara1, 1210, "MoekoD_2", "Moekod1"},
      {3, Kyara1, 1215},
      {3, Kyara1, 1270, "MoekoD_2", "Moekod7"},
      {3, Kyara1, 1280},
      {3, Kyara1, 149},
      {3, Kyara1, 150, "MoekoD_2", "Moeko15"},
      {3, Kyara1, 151},
      {3, Kyara1, 30, "Moeko3_2", "Mihomi31"},
      {3, Kyara1, 31, "Moeko3_2", "Mihomi31"},
      {3, Kyara1, 32, "Moeko3_2", "Mihomi32"},
      {3, Kyara1, 38, "Moeko3_2", "Mihomi38"},
      {3, Kyara1, 39},
      {3, Kyara2, 20, "Moeko2_2", "Moeko21"},
      {3, Kyara2, 29, "Moeko2_2", "Moeko29"},
      {3, Kyara2, 211, "Moeko2_2", "Moeko211"},
      {3, Kyara2, 212},
      // AYM, group by group
      {4, Kyara1, 10, "Ayume1", "Ayume11"},
      {4, Kyara1, 19, "Ayume1", "Ayume19"},
      {4, Kyara1, 110, "Ayume1", "Ayume110"},
      {4, Kyara1, 116, "Ayume1", "Ayume116"},
      {4, Kyara1, 117},
      {4, Kyara1, 20},
      {4, Kyara1, 30, "AyumeMe12", "Ayume11"},
      {4, Kyara1, 31, "AyumeMe12", "Ayume11"},
      {4, Kyara1, 39, "AyumeMe12", "Ayume19"},
      {4, Kyara1, 316, "AyumeMe12", "Ayume116"},
      {4, Kyara1, 317},
      {4, Kyara1, 40, "AyumeMe22", "Ayume11"},
      {4, Kyara1, 410, "AyumeMe22", "Ayume110"},
      {4, Kyara1, 416, "AyumeMe22", "Ayume116"},
      {4, Kyara1, 417},
      {4, Kyara1, 50, "AyumeMe32", "Ayume11"},
      {4, Kyara1, 59, "AyumeMe32", "Ayume19"},
      {4, Kyara1, 516, "AyumeMe32", "Ayume116"},
      {4, Kyara1, 517},
      {4, Kyara1, 60},
      {4, Kyara1, 8100},
      {4, Kyara1, 8101, "Master", "Master1"},
      {4, Kyara1, 8103, "Master", "Master3"},
      {4, Kyara1, 8104},
      {4, Kyara2, 20, "Ayume2", "Ayume21"},
      {4, Kyara2, 29, "Ayume2", "Ayume29"},
      {4, Kyara2, 210},
      {4, Kyara2, 8103, "Master", "Master3"},
      {4, Kyara2, 8104},
      // NNN
      {5, Kyara1, 10, "Nenene1", "Nenene11"},
      {5, Kyara1, 19, "Nenene1", "Nenene19"},
      {5, Kyara1, 110, "Nenene1", "Nenene110"},
      {5, Kyara1, 111},
      {5, Kyara2, 22, "Nenene2", "Nenene22"},
      {5, Kyara2, 29, "Nenene2", "Nenene29"},
      {5, Kyara2, 30},
      {5, Kyara2, 210},
  });
}

// In this table the first digit picks the heroine, the second her first or second group, and the
// rest the pose: 525 is Nenene2 with Nenene25, and 2210 is Mihomi2 with Mihomi210. A final 0 can
// stand for pose 1, as in 120 for Matsuri21, but 320 and 520 show nothing. The runs have holes,
// such as 114 and 117, so a code cannot be assumed to work because its neighbours do.
TEST(SpriteLookup, RangeEndsAndGapsOfTheSharedTable) {
  // The three routes share one table, so each case must hold in all of them.
  for (int route : {6, 7, 8}) {
    expectCases({
        {route, Kyara1, 111, "Matsuri1", "Matsuri11"},
        {route, Kyara1, 113, "Matsuri1", "Matsuri13"},
        {route, Kyara1, 114},
        {route, Kyara1, 117},
        {route, Kyara1, 119, "Matsuri1", "Matsuri19"},
        {route, Kyara1, 1110, "Matsuri1", "Matsuri110"},
        {route, Kyara1, 120, "Matsuri2", "Matsuri21"},
        {route, Kyara1, 121},
        {route, Kyara1, 125, "Matsuri2", "Matsuri25"},
        {route, Kyara1, 126},
        {route, Kyara2, 210, "Mihomi1", "Mihomi11"},
        {route, Kyara2, 212, "Mihomi1", "Mihomi12"},
        {route, Kyara2, 216, "Mihomi1", "Mihomi16"},
        {route, Kyara2, 217},
        {route, Kyara2, 221, "Mihomi2", "Mihomi21"},
        {route, Kyara2, 224},
        {route, Kyara2, 229, "Mihomi2", "Mihomi29"},
        {route, Kyara2, 2210, "Mihomi2", "Mihomi210"},
        {route, Kyara2, 2211},
        {route, Kyara1, 310, "Moeko1_2", "Moeko11"},
        {route, Kyara1, 315, "Moeko1_2", "Moeko15"},
        {route, Kyara1, 316},
        {route, Kyara1, 317, "Moeko1_2", "Moeko17"},
        {route, Kyara1, 319, "Moeko1_2", "Moeko19"},
        {route, Kyara1, 3111, "Moeko1_2", "Moeko111"},
        {route, Kyara1, 320},
        {route, Kyara2, 411, "Ayume1", "Ayume11"},
        {route, Kyara2, 414, "Ayume1", "Ayume14"},
        {route, Kyara2, 415},
        {route, Kyara2, 417, "Ayume1", "Ayume17"},
        {route, Kyara2, 4111, "Ayume1", "Ayume111"},
        {route, Kyara2, 420, "Ayume2", "Ayume21"},
        {route, Kyara2, 427},
        {route, Kyara2, 428, "Ayume2", "Ayume28"},
        {route, Kyara2, 429},
        {route, Kyara1, 510, "Nenene1", "Nenene11"},
        {route, Kyara1, 511},
        {route, Kyara1, 515, "Nenene1", "Nenene15"},
        {route, Kyara1, 516},
        {route, Kyara1, 518, "Nenene1", "Nenene18"},
        {route, Kyara1, 5110, "Nenene1", "Nenene110"},
        {route, Kyara1, 520},
        {route, Kyara1, 521, "Nenene2", "Nenene21"},
        {route, Kyara1, 524},
        {route, Kyara1, 525, "Nenene2", "Nenene25"},
        {route, Kyara1, 527, "Nenene2", "Nenene27"},
        {route, Kyara1, 528},
        {route, Kyara1, 10},
    });
  }
}

struct RowCase {
  int route;
  int kyara1;
  int kyara2;
  // Compared element by element, so both the order and any repeated pair count.
  std::vector<SpriteSwitch> switches;
};

// The order does not simply follow the fields: Misato and Yukimaru are looked up ahead of the
// route's own tables. In route 4, codes 3101 and 8101 give Misato11 and then Master1. With
// Yukimaru in both fields, the Kyara1 pose comes first. Two equal codes, as in route 7 with 110
// twice, give the same pair twice; nothing is merged. Codes the route does not know, such as 10
// and 20 in route 0, leave the list empty without an error.
TEST(SpriteLookup, ARowSwitchesOnMisatoThenYukimaruThenTheRoutesKyara1AndKyara2) {
  const RowCase cases[] = {
      {3, 12, 23, {{"Moeko1_2", "Moeko12"}, {"Moeko2_2", "Moeko23"}}},
      {1, 3101, 1006, {{"Misato1", "Misato11"}, {"Yukimaru", "Yukimaru6"}}},
      {0, 1001, 1006, {{"Yukimaru", "Yukimaru1"}, {"Yukimaru", "Yukimaru6"}}},
      {1, 1001, 20, {{"Yukimaru", "Yukimaru1"}, {"Matsuri2", "Matsuri21"}}},
      {4, 3101, 8101, {{"Misato1", "Misato11"}, {"Master", "Master1"}}},
      {6, 525, 110, {{"Nenene2", "Nenene25"}, {"Matsuri1", "Matsuri11"}}},
      {7, 110, 110, {{"Matsuri1", "Matsuri11"}, {"Matsuri1", "Matsuri11"}}},
      {2, 96, 20, {{scenario::kPoseAlone, "Mihomi96"}, {"Mihomi2", "Mihomi21"}}},
      {0, 10, 20, {}},
      {1, 0, 0, {}},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(spriteSwitches(c.route, c.kyara1, c.kyara2), c.switches)
        << "route " << c.route << ", Kyara1 " << c.kyara1 << ", Kyara2 " << c.kyara2;
  }
}

}  // namespace
