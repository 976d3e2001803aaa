// Entering a route scene: which route, which first row, which chapter value.
#include <gtest/gtest.h>

#include "scenario/chapter_rows.h"
#include "scenario/route_entry.h"
#include "scenario/routes.h"
#include "support/param_names.h"

namespace {

using scenario::enterRoute;
using state::MainStatics;
using state::TitleStatics;

// The chapter is the value set before entry, and the row is the one expected in Main.I afterwards.
struct ChapterStartCase {
  int route, chapter, row;
};

class ChapterStart : public testing::TestWithParam<ChapterStartCase> {};

// Main.I is left at its default here, which is what makes the entry a fresh one. The chapter
// member is reached through the pointer in kRoutes, so one body serves all five routes.
TEST_P(ChapterStart, AFreshEntryStartsAtTheChaptersFirstRowAndKeepsItsValue) {
  auto [route, chapter, row] = GetParam();
  MainStatics main;
  TitleStatics title;
  title.*scenario::kRoutes[route].chapter = chapter;
  // The return value names the object to switch on for the route; the number and the row are
  // written into main.
  EXPECT_EQ(enterRoute(main, title), scenario::kRoutes[route].routeObject);
  EXPECT_EQ(main.RootInt, route);
  EXPECT_EQ(main.I, row);
  EXPECT_EQ(title.*scenario::kRoutes[route].chapter, chapter);
}

// These first rows must match the ranges that chapterOfRow() uses. In route 1 chapter 6 starts at
// row 499, the first row that gives 6 again, so a page further into the chapter computes the value
// it was entered with.
INSTANTIATE_TEST_SUITE_P(
    EveryHeroineChapter, ChapterStart,
    testing::Values(ChapterStartCase{1, 1, 0}, ChapterStartCase{1, 2, 109}, ChapterStartCase{1, 3, 262},
                    ChapterStartCase{1, 4, 369}, ChapterStartCase{1, 5, 428}, ChapterStartCase{1, 6, 499},
                    ChapterStartCase{1, 7, 625}, ChapterStartCase{2, 2, 102}, ChapterStartCase{2, 3, 170},
                    ChapterStartCase{2, 4, 292}, ChapterStartCase{2, 5, 325}, ChapterStartCase{2, 6, 384},
                    ChapterStartCase{2, 7, 528}, ChapterStartCase{3, 2, 134}, ChapterStartCase{3, 3, 262},
                    ChapterStartCase{3, 4, 363}, ChapterStartCase{3, 5, 418}, ChapterStartCase{3, 6, 488},
                    ChapterStartCase{3, 7, 563}, ChapterStartCase{4, 2, 154}, ChapterStartCase{4, 3, 264},
                    ChapterStartCase{4, 4, 348}, ChapterStartCase{4, 5, 391}, ChapterStartCase{4, 6, 437},
                    ChapterStartCase{4, 7, 604}, ChapterStartCase{5, 2, 94}, ChapterStartCase{5, 3, 220},
                    ChapterStartCase{5, 4, 335}, ChapterStartCase{5, 5, 393}, ChapterStartCase{5, 6, 440},
                    ChapterStartCase{5, 7, 513}),
    [](const auto& info) {
      // The route and chapter together are unique, which the generated test names have to be.
      return "Route" + std::to_string(info.param.route) + "Chapter" + std::to_string(info.param.chapter);
    });

struct RecomputeCase {
  int route, row, chapter;
};

class ChapterRecompute : public testing::TestWithParam<RecomputeCase> {};

// A row outside the ranges of chapters 1 to 6 gives 7, wherever it lies. In route 1, row 496 gives
// 5, rows 497 and 498 give 7, and row 499 gives 6, so the value does not simply rise with the row.
// Row -1 gives 7 as well.
TEST_P(ChapterRecompute, TheRowGivesTheChapterValue) {
  auto [route, row, chapter] = GetParam();
  EXPECT_EQ(scenario::chapterOfRow(route, row), chapter);
}

// Range ends, and the rows the short ranges of MTR, AYM and NNN leave to chapter 7.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, ChapterRecompute,
    testing::Values(RecomputeCase{1, 0, 1}, RecomputeCase{1, 108, 1}, RecomputeCase{1, 109, 2},
                    RecomputeCase{1, 369, 4}, RecomputeCase{1, 428, 5}, RecomputeCase{1, 496, 5},
                    RecomputeCase{1, 497, 7}, RecomputeCase{1, 498, 7}, RecomputeCase{1, 499, 6},
                    RecomputeCase{1, 622, 6}, RecomputeCase{1, 623, 7}, RecomputeCase{1, 625, 7},
                    RecomputeCase{2, 527, 6}, RecomputeCase{2, 528, 7}, RecomputeCase{3, 562, 6},
                    RecomputeCase{3, 563, 7}, RecomputeCase{4, 434, 5}, RecomputeCase{4, 435, 7},
                    RecomputeCase{4, 436, 7}, RecomputeCase{4, 437, 6}, RecomputeCase{4, 600, 6},
                    RecomputeCase{4, 601, 7}, RecomputeCase{4, 603, 7}, RecomputeCase{5, 437, 5},
                    RecomputeCase{5, 438, 7}, RecomputeCase{5, 439, 7}, RecomputeCase{5, 440, 6},
                    RecomputeCase{5, 510, 6}, RecomputeCase{5, 511, 7}, RecomputeCase{5, 512, 7},
                    RecomputeCase{3, -1, 7}),
    [](const auto& info) {
      // Test names allow no minus sign, so the row goes through paramName() because of the case
      // with row -1.
      return "Route" + std::to_string(info.param.route) + "Row" + testing_support::paramName(info.param.row);
    });

// Row 300 lies between route 1's chapter starts at 262 and 369, so the stale value 2 becomes 3. A
// row other than 0 is taken as the reader's place and is not moved.
TEST(RouteEntry, ALaterPageKeepsItsRowAndRecomputesTheChapter) {
  MainStatics main;
  main.I = 300;
  TitleStatics title;
  title.MTRInt = 2;
  enterRoute(main, title);
  EXPECT_EQ(main.I, 300);
  EXPECT_EQ(title.MTRInt, 3);
}

// ProBool is looked at before the chapter values. NNNInt must survive, since it is what leads to
// route 5 once the prologue is over.
TEST(RouteEntry, ThePrologueComesFirstAndLeavesTheChosenChapterAlone) {
  MainStatics main;
  TitleStatics title;
  title.ProBool = true;
  title.NNNInt = 1;
  EXPECT_EQ(enterRoute(main, title), "Prologue");
  EXPECT_EQ(main.RootInt, 0);
  EXPECT_EQ(main.I, 0);
  EXPECT_EQ(title.NNNInt, 1);
}

// Route 6 shares the object "Prologue" with route 0, so RootInt is what tells them apart. Its
// chapter value is not worked out from the row: it stays 7 at row 12, where a heroine route would
// have changed it.
TEST(RouteEntry, ExtraRoutesEnterAtTheRowAlreadySet) {
  MainStatics main;
  main.I = 12;
  TitleStatics title;
  title.TEAInt = 7;
  EXPECT_EQ(enterRoute(main, title), "Prologue");
  EXPECT_EQ(main.RootInt, 6);
  EXPECT_EQ(main.I, 12);
  EXPECT_EQ(title.TEAInt, 7);
}

// MHMInt is set first on purpose: the order of the routes decides, not the order of the
// assignments.
TEST(RouteEntry, TheFirstChosenRouteInRouteOrderWins) {
  MainStatics main;
  TitleStatics title;
  title.MHMInt = 1;
  title.MTRInt = 1;
  EXPECT_EQ(enterRoute(main, title), "Matsuri");
  EXPECT_EQ(main.RootInt, 1);
}

// The starting value 7 shows that the number is left alone; with the default, a write of 0 could
// pass unseen.
TEST(RouteEntry, WithNothingChosenTheRouteNumberStaysAndNoRouteObjectIsNamed) {
  MainStatics main;
  main.RootInt = 7;
  TitleStatics title;
  EXPECT_EQ(enterRoute(main, title), "");
  EXPECT_EQ(main.RootInt, 7);
}

// The scene name alone does not identify a route, as 0, 6, 7 and 8 all share "MainElse". Numbers
// below 0 or past the last route fall back to the same scene instead of failing.
TEST(Routes, SceneOfEveryRouteNumber) {
  const char* expected[] = {"MainElse", "MainMTR",  "MainMHM",  "MainMEK", "MainAYM",
                            "MainNNN",  "MainElse", "MainElse", "MainElse"};
  for (int route = 0; route < 9; ++route) EXPECT_EQ(scenario::sceneOfRoute(route), expected[route]) << route;
  EXPECT_EQ(scenario::sceneOfRoute(-1), "MainElse");
  EXPECT_EQ(scenario::sceneOfRoute(12), "MainElse");
}

}  // namespace
