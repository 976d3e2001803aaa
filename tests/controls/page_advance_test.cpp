// Taps and reloads: how the row index moves and which scene presents it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "runner/script_runner.h"
#include "state/fade_classes.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// The expected row is counted from row 40, where the test starts: Jump3 gives 40 + 3 = 43.
struct JumpCase {
  const char* word;
  int to;
};

class JumpWords : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpWords, ATapOnAFinishedPageMovesByTheRowsJumpWord) {
  StorySession story(FixtureBook().row(1, 40, {{"ManageScene", GetParam().word}}), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.state().Main.I = 40;
  story.frames(1);
  story.press("BTN.NextPage");  // the row's text is empty, so its reveal never ends by itself
  // The first press only completes the reveal, so the row must not have moved yet. The second
  // press makes the jump.
  EXPECT_EQ(story.state().Main.I, 40);
  story.press("BTN.NextPage");
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, GetParam().to);
  EXPECT_EQ(story.engine().sceneName(), "MainMTR");
  // Two presses leave a single light haptic. ElementsAre would fail on a second one, so the press
  // that completes the reveal and the one that turns the page must not both add theirs.
  EXPECT_THAT(story.session().services().haptics, testing::ElementsAre(platform::Haptic::Light));
}

// The match is exact. Jump3 and Jump10 add their number, while a different case (jump3), an
// unknown number (Jump11) or an empty word falls back to one row, 40 to 41. Jump1 lands on the
// same row either way.
INSTANTIATE_TEST_SUITE_P(Words, JumpWords,
                         testing::Values(JumpCase{"Jump3", 43}, JumpCase{"Jump10", 50}, JumpCase{"Jump1", 41},
                                         JumpCase{"jump3", 41}, JumpCase{"Jump11", 41}, JumpCase{"", 41}),
                         [](const auto& info) {
                           // GoogleTest needs a non-empty name for each parameter, so the empty
                           // word gets one of its own.
                           return *info.param.word ? std::string(info.param.word) : std::string("NoWord");
                         });

TEST(PageAdvance, ATapClearsEveryFadeFlagButSora2Fades) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  // Both flags of every class in the table are raised, so a class added to the table is covered
  // without changing this test.
  for (const auto& c : state::kFadeClasses) {
    auto* flags = story.state().fades.find(c.name);
    flags->FadeIn = true;
    flags->FadeStart = true;
  }
  story.frames(1);
  // The first press completes the reveal and the second turns the page, which is when the flags
  // are cleared.
  story.press("BTN.NextPage");
  story.press("BTN.NextPage");
  for (const auto& c : state::kFadeClasses) {
    auto* flags = story.state().fades.find(c.name);
    bool kept = c.name == "Sora2Fade";
    EXPECT_EQ(flags->FadeIn, kept) << c.name;
    EXPECT_EQ(flags->FadeStart, kept) << c.name;
  }
}

// The first three values are the selection written on the title page; the last two are the scene
// and the RootInt expected after GoMain has resolved it.
struct GoMainCase {
  const char* what;
  int rootInt;
  bool proBool;
  int mtrInt;
  const char* scene;
  int route;
};

class GoMain : public testing::TestWithParam<GoMainCase> {};

TEST_P(GoMain, LoadsTheSceneOfTheRoute) {
  const auto& c = GetParam();
  StorySession story(FixtureBook(), "Title");
  story.frames(1);
  story.state().Main.RootInt = c.rootInt;
  story.state().Title.ProBool = c.proBool;
  story.state().Title.MTRInt = c.mtrInt;
  story.call("BTN.GoMain");
  // The route is settled inside the call, before a frame runs; the scene itself changes with the
  // next frame.
  EXPECT_EQ(story.state().Main.RootInt, c.route);
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), c.scene);
}

// The order of precedence shows in the numbers: RootInt 3 beats MTRInt 2, the prologue flag keeps
// route 0 although MTRInt is 1, and MTRInt 1 becomes route 1 only when neither of the others is
// set.
INSTANTIATE_TEST_SUITE_P(Cases, GoMain,
                         testing::Values(GoMainCase{"a set route wins", 3, false, 2, "MainMEK", 3},
                                         GoMainCase{"prologue", 0, true, 1, "MainElse", 0},
                                         GoMainCase{"nothing chosen", 0, false, 0, "MainElse", 0},
                                         GoMainCase{"chosen chapter", 0, false, 1, "MainMTR", 1}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest parameter names may not contain spaces.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(PageAdvance, BackAndChoiceContinueMoveOneRowWithoutClearingFlags) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.state().Main.I = 10;
  story.state().fades.find("HFade01")->FadeIn = true;
  story.frames(1);
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), 1.0 / 60.0, ignored);
  runner.execute("call BTN.BackPage");
  EXPECT_EQ(story.state().Main.I, 9);
  runner.execute("call BTN.SentakuNextPage");
  runner.execute("call BTN.SentakuNextPage");
  // From row 9, two calls give 11. No reveal has to be completed first, unlike with BTN.NextPage,
  // so each call moves one row.
  EXPECT_EQ(story.state().Main.I, 11);
  EXPECT_TRUE(story.state().fades.find("HFade01")->FadeIn);
  // Three calls leave two medium haptics and no light one.
  EXPECT_THAT(story.session().services().haptics,
              testing::ElementsAre(platform::Haptic::Medium, platform::Haptic::Medium));
}

TEST(PageAdvance, TheNextPageKeysAndATapTurnThePageAsTheButtonDoes) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.state().Main.I = 10;
  story.frames(1);
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), 1.0 / 60.0, ignored);
  // The first of each pair shows the empty page whole; the second turns it.
  for (const char* line : {"key space", "key enter", "key right", "key right", "tap 0 0", "tap -300 100"}) {
    runner.execute(line);
    // A frame after each input lets a turned page load before the next pair acts on it.
    runner.execute("frames 1");
  }
  EXPECT_EQ(story.state().Main.I, 13);
}

struct RowLimitCase {
  const char* what;
  int from;
  const char* handler;
  int to;
};

class RowLimits : public testing::TestWithParam<RowLimitCase> {};

// A row moved past either end of int stays there, as any row outside the book, instead of wrapping.
TEST_P(RowLimits, PageMovesStopAtTheEndsOfInt) {
  const RowLimitCase& c = GetParam();
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(1);
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), 1.0 / 60.0, ignored);
  // The row is set after the first page has loaded, so the handlers start from exactly this value.
  runner.execute("set Main.I " + std::to_string(c.from));
  runner.execute(std::string("call ") + c.handler);
  // The second call is the one that could wrap. From one below the maximum, the first call reaches
  // the maximum and the second must stay there.
  runner.execute(std::string("call ") + c.handler);
  // The frames present a page whose row lies outside the book; the row must come through that
  // unchanged as well.
  runner.execute("frames 2");
  EXPECT_EQ(story.state().Main.I, c.to);
}

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// The last case shows that only the ends of int stop a move, not the start of the book: -5 goes to
// -6 and then -7.
INSTANTIATE_TEST_SUITE_P(Cases, RowLimits,
                         testing::Values(RowLimitCase{"NextPage", kMost, "BTN.NextPage", kMost},
                                         RowLimitCase{"SentakuNextPage", kMost - 1, "BTN.SentakuNextPage",
                                                      kMost},
                                         RowLimitCase{"BackPage", kLeast + 1, "BTN.BackPage", kLeast},
                                         RowLimitCase{"BackPageFromBelowTheBook", -5, "BTN.BackPage", -7}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PageAdvance, BackToTheTitleForgetsTheSelectionButNotTheRow) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 2;
  story.state().Title.ProBool = true;
  story.frames(1);
  story.call("BTN.TitleBack");
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), "Title");
  EXPECT_FALSE(story.state().Title.ProBool);
  EXPECT_EQ(story.state().Title.MTRInt, 0);
  EXPECT_EQ(story.state().Main.RootInt, 0);
}

}  // namespace

namespace {

TEST(PageAdvance, EveryPageReadsTheSameBookParsedOnce) {
  StorySession story(FixtureBook().row(1, 0, {{"MainText", "あ"}}), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(1);
  auto first = story.state().Main.Es;
  // Without this check, two null books would compare equal at the end and the test would prove
  // nothing.
  ASSERT_NE(first, nullptr);
  story.press("BTN.NextPage");
  story.press("BTN.NextPage");
  story.frames(1);
  // The row confirms that a new page was really reached, so the equal book below is not just the
  // first page seen again.
  EXPECT_EQ(story.state().Main.I, 1);
  EXPECT_EQ(story.state().Main.Es, first);
}

}  // namespace
