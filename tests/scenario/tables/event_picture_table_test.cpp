// Event pictures: per route and per picture field; the prologue and routes 6 to 8 have none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "scenario/tables/event_picture_table.h"

namespace {

using scenario::eventPictureObject;
using scenario::PictureField;

// Checks how an event picture name, a route and a picture field together choose a scene object.
// The first test asks eventPictureObject for each name in both fields, and the other two look at
// the kEventPictures lists behind it, which are indexed by route. The same name leads to a
// different object in each of routes 1 to 5: "cg02" is cgMTR02 in route 1 but cgMHM02 in route 2.
struct EventPictureCase {
  int route;
  std::string_view name;
  std::optional<std::string> inHaikei1;
  std::optional<std::string> inHaikei2;
};

// Route 1 is where the fields differ: "cg06" and "cg09_2" are known in Haikei1 only. Routes 9 and
// -1 lie outside the table and must give nullopt like the routes without pictures.
TEST(EventPictureTable, NamesSwitchOnTheRoutesPictureInTheFieldsThatKnowThem) {
  const std::optional<std::string> none;
  const EventPictureCase cases[] = {
      {1, "cg05_12", "cgMTR05_12", "cgMTR05_12"},
      {1, "cg06", "cgMTR06", none},
      {1, "cg03", "cgMTR03", "cgMTR03"},
      {1, "cg01", "cgMTR01", "cgMTR01"},
      {1, "cg05_9", "cgMTR05_9", "cgMTR05_9"},
      {1, "cg09_2", "cgMTR09_2", none},
      {1, "cg05_10", none, none},
      {1, "cg09_3", none, none},
      {5, "cg07", "cgNNN07", "cgNNN07"},
      {5, "cg07_2", "cgNNN07_2", "cgNNN07_2"},
      {5, "cg08_2", "cgNNN08_2", "cgNNN08_2"},
      {5, "cg02_8", none, none},
      {2, "cg01", "cgMHM01", "cgMHM01"},
      {2, "cg07_2", "cgMHM07_2", "cgMHM07_2"},
      {2, "cg08", none, none},
      {3, "cg05_5", "cgMEK05_5", "cgMEK05_5"},
      {3, "cg05_6", none, none},
      {4, "cg03_3", "cgAYM03_3", "cgAYM03_3"},
      {4, "cg04", none, none},
      {1, "cg02", "cgMTR02", "cgMTR02"},
      {2, "cg02", "cgMHM02", "cgMHM02"},
      {3, "cg02", "cgMEK02", "cgMEK02"},
      {4, "cg02", "cgAYM02", "cgAYM02"},
      {5, "cg02", "cgNNN02", "cgNNN02"},
      {0, "cg02", none, none},
      {6, "cg02", none, none},
      {7, "cg02", none, none},
      {8, "cg02", none, none},
      {9, "cg02", none, none},
      {-1, "cg02", none, none},
      {1, "CG01", none, none},
      {1, "cg1", none, none},
      {1, "cgMTR01", none, none},
      {1, "bg01", none, none},
      {1, "", none, none},
  };
  for (const EventPictureCase& c : cases) {
    EXPECT_EQ(eventPictureObject(c.route, c.name, PictureField::Haikei1), c.inHaikei1)
        << "route " << c.route << " \"" << c.name << "\" in Haikei1";
    EXPECT_EQ(eventPictureObject(c.route, c.name, PictureField::Haikei2), c.inHaikei2)
        << "route " << c.route << " \"" << c.name << "\" in Haikei2";
  }
}

TEST(EventPictureTable, EachRouteHasAsManyPicturesAsItsScene) {
  const auto& pictures = scenario::kEventPictures;
  // Only the Haikei1 lists are counted here; the next test ties the Haikei2 lists to them.
  EXPECT_EQ(pictures[1].haikei1.size(), 33u);
  EXPECT_EQ(pictures[2].haikei1.size(), 12u);
  EXPECT_EQ(pictures[3].haikei1.size(), 14u);
  EXPECT_EQ(pictures[4].haikei1.size(), 5u);
  EXPECT_EQ(pictures[5].haikei1.size(), 19u);
  for (int route : {0, 6, 7, 8}) {
    EXPECT_TRUE(pictures[route].haikei1.empty()) << route;
    EXPECT_TRUE(pictures[route].haikei2.empty()) << route;
  }
}

TEST(EventPictureTable, OnlyMatsurisHaikei2StopsShortAtCg05_12) {
  const auto& pictures = scenario::kEventPictures;
  // Stops the test on a wrong size, so that back() below is never called on an empty list.
  ASSERT_EQ(pictures[1].haikei2.size(), 18u);
  EXPECT_EQ(pictures[1].haikei2.back(), "cg05_12");
  for (int route = 2; route <= 5; ++route) {
    // Equal data pointers mean that both fields view the same array, not two lists with equal
    // contents, so a picture added to one field appears in the other.
    EXPECT_EQ(pictures[route].haikei2.data(), pictures[route].haikei1.data()) << route;
    EXPECT_EQ(pictures[route].haikei2.size(), pictures[route].haikei1.size()) << route;
  }
}

}  // namespace
