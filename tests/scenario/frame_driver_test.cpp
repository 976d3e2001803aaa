// Timed pages: each wait acts on the frame its countdown runs out, and a run-out countdown goes on
// being counted while the next one runs. Frames are 1/64 s, so seconds are whole frame counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "effects/text_fader.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

// A power of two is exact in binary, so adding up frames brings no rounding error and a countdown
// ends on a predictable frame. With 1/60 a wait could end one frame early or late.
constexpr double kFrame = 1.0 / 64.0;
// The cast cuts off fractions, which loses nothing for the whole seconds used here: 5 seconds are
// 320 frames.
constexpr int frames(double seconds) {
  return static_cast<int>(seconds * 64);
}

// A story standing at row 10, which has the fields under test, with row 11 behind it to move on
// to. The constructor runs no frame, so the first call of firstFrame counts from the very start of
// the page.
struct TimedPage {
  TimedPage(int route, json fields, bool prologue = false)
      : story(FixtureBook().row(route, 10, fields).row(route, 11, {{"MainText", "次"}}),
              std::string(scenario::sceneOfRoute(route))) {
    auto& title = story.state().Title;
    if (prologue) title.ProBool = true;
    // The route number indexes a table of pointers to members, which picks the chapter value to
    // set. Route 0 uses the entry of route 1, and its cases set ProBool as well.
    title.*scenario::kRoutes[static_cast<std::size_t>(route == 0 ? 1 : route)].chapter = 1;
    story.state().Main.I = 10;
  }
  // The number of the first frame after which `holds` is true, or -1.
  int firstFrame(const std::function<bool()>& holds, int limit = 1000) {
    // The frame runs before the check, so the result is at least 1, and a second call counts on
    // from where the first stopped. The default limit of 1000 frames is about 15.6 seconds, longer
    // than any wait measured here.
    for (int frame = 1; frame <= limit; ++frame) {
      story.frames(1, kFrame);
      if (holds()) return frame;
    }
    return -1;
  }
  std::function<bool()> on(const char* name) {
    // The lambda keeps the page's address and the bare name pointer, so it must not outlive either
    // of them.
    return [this, name] { return story.on(name); };
  }
  // The next row is shown once its page has been loaded.
  std::function<bool()> rowShown(int row) {
    return [this, row] { return story.state().Main.I == row && story.engine().frameCount() > 1; };
  }
  StorySession story;
};

// The three results add up: sprites on frame 320, the fade 255 frames later on 575, the next row
// 191 later on 766. The later steps are one frame short because the frame that ends one countdown
// is already the first of the next.
TEST(FrameDriver, ICatch02InMHMShowsTheSpritesThenFadesOutThenMovesOn) {
  TimedPage page(2, {{"ManageScene", "ICatch02"}});
  EXPECT_EQ(page.firstFrame(page.on("Mihomi2")), frames(5));
  EXPECT_TRUE(page.story.on("Mihomi21"));
  EXPECT_TRUE(page.story.on("ICatchMHM"));
  EXPECT_EQ(page.firstFrame(page.on("EndFade")), frames(4) - 1);
  EXPECT_EQ(page.firstFrame(page.rowShown(11)), frames(3) - 1);
}

TEST(FrameDriver, ICatch02InTEAHasNoSprites) {
  TimedPage page(6, {{"ManageScene", "ICatch02"}});
  // This is frame 575, the same as in route 2 (320 + 255), although no sprites appear on the way.
  EXPECT_EQ(page.firstFrame(page.on("EndFade")), frames(9) - 1);
  EXPECT_FALSE(page.story.on("Mihomi2"));
  EXPECT_EQ(page.firstFrame(page.rowShown(11)), frames(3) - 1);
}

struct SequenceCase {
  const char* what;
  int route;
  bool prologue;
  const char* word;
  double endFadeAt;  // seconds; 0: never
  double nextRowAt;
};

class EyeCatchSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(EyeCatchSequences, ActAtTheirSeconds) {
  const auto& c = GetParam();
  TimedPage page(c.route, {{"ManageScene", c.word}}, c.prologue);
  // Both moments are caught in one run: the predicate is called after each frame, so it can note
  // the first frame of EndFade while firstFrame waits for row 11.
  int endFade = -1;
  int next = page.firstFrame([&] {
    // The number comes from the engine's own frame count, since the counter inside firstFrame
    // cannot be seen from here. The test for a negative value keeps the first sighting.
    if (endFade < 0 && page.story.on("EndFade")) endFade = static_cast<int>(page.story.engine().frameCount());
    return page.story.state().Main.I == 11;
  });
  // For ICatch07 the fade is due on frame 320 and the next row on 512 - 1 = 511. A case with 0
  // seconds expects endFade to remain -1.
  int expectedEndFade = c.endFadeAt > 0 ? frames(c.endFadeAt) : -1;
  EXPECT_EQ(endFade, expectedEndFade);
  // Each later countdown starts on the frame the one before it ran out.
  EXPECT_EQ(next, frames(c.nextRowAt) - (c.endFadeAt > 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, EyeCatchSequences,
                         testing::Values(SequenceCase{"ICatch07_in_NNN", 5, false, "ICatch07", 5, 8},
                                         SequenceCase{"ICatch03_short", 3, false, "ICatch03", 0, 3},
                                         SequenceCase{"ICatch01_4_in_the_prologue", 0, true, "ICatch01_4", 5,
                                                      8},
                                         SequenceCase{"ICatch01_in_the_prologue", 0, true, "ICatch01", 0, 5}),
                         [](const auto& info) { return info.param.what; });

TEST(FrameDriver, ICatch08InAYMClearsTheFlagsOfHFade21WhenTheSpritesAppear) {
  TimedPage page(4, {{"ManageScene", "ICatch08"}});
  page.story.state().fades.find("HFade21")->FadeIn = true;
  EXPECT_EQ(page.firstFrame(page.on("Ayume2")), frames(5));
  EXPECT_FALSE(page.story.state().fades.find("HFade21")->FadeIn);
}

// The row to reach is absolute: every page starts at row 10, so EJump2 leads to 12 and EJump6 to
// 16.
struct SceneChangeCase {
  const char* word;
  double seconds;
  int toRow;
  bool clearsFades;
};

class SceneChanges : public testing::TestWithParam<SceneChangeCase> {};

TEST_P(SceneChanges, MoveOnAfterTheirWait) {
  const auto& c = GetParam();
  TimedPage page(1, {{"ManageScene", c.word}, {"MainText", "ゆっくり読む文"}});
  // A flag raised by hand shows whether the word clears the fades on leaving; of the words below,
  // only HalfDelayGo and DelayGo do.
  page.story.state().fades.find("HFade01")->FadeIn = true;
  // Waiting for any row other than 10 makes a wrong jump show up as a wrong row instead of a
  // timeout.
  int at = page.firstFrame([&] { return page.story.state().Main.I != 10; });
  EXPECT_EQ(at, frames(c.seconds));
  EXPECT_EQ(page.story.state().Main.I, c.toRow);
  EXPECT_EQ(page.story.state().fades.find("HFade01")->FadeIn, !c.clearsFades);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SceneChanges,
    testing::Values(SceneChangeCase{"E", 2, 11, false}, SceneChangeCase{"CGE", 2, 11, false},
                    SceneChangeCase{"TitleE", 4, 11, false}, SceneChangeCase{"EJump2", 2, 12, false},
                    SceneChangeCase{"EJump6", 2, 16, false}, SceneChangeCase{"HalfDelayGo", 1, 11, true},
                    SceneChangeCase{"DelayGo", 3, 11, true}, SceneChangeCase{"DelayDelayGo", 5, 11, false},
                    SceneChangeCase{"DelayDelayDelayGo", 7, 11, false}, SceneChangeCase{"CGS", 3, 11, false},
                    SceneChangeCase{"EndS", 3, 11, false}),
    [](const auto& info) { return std::string(info.param.word); });

TEST(FrameDriver, AFullScreenPictureHoldsTheStoryTextBack) {
  TimedPage page(1, {{"ManageScene", "CGS"}, {"MainText", "長い文章がここに入ります"}});
  page.story.frames(2, kFrame);
  auto* typewriter = page.story.engine().scene()->findAny("MainTextObj")->getComponent<effects::TextFader>();
  EXPECT_FALSE(typewriter->isActiveAndEnabled());
  EXPECT_FALSE(page.story.on("TextGamen"));
}

// CGS wins over Dark: the page moves on after 3 seconds, not the 5 of Dark, and never fades out.
TEST(FrameDriver, DarkOnACGSRowOnlyRunsTheCGSWait) {
  TimedPage page(1, {{"ManageScene", "CGS"}, {"Else", "Dark"}});
  int at = page.firstFrame([&] { return page.story.state().Main.I != 10; });
  EXPECT_EQ(at, frames(3));
  EXPECT_FALSE(page.story.on("EndFade"));
}

TEST(FrameDriver, DarkFadesOutAndMovesOnAfterFiveSeconds) {
  TimedPage page(1, {{"Else", "Dark"}});
  EXPECT_EQ(page.firstFrame(page.on("EndFade")), 1);
  EXPECT_FALSE(page.story.on("NextPage"));
  // The frame that switched EndFade on was already the first of the 320, so 319 remain.
  EXPECT_EQ(page.firstFrame([&] { return page.story.state().Main.I == 11; }), frames(5) - 1);
}

TEST(FrameDriver, TheVoiceIndicatorFollowsTheSettingOnTheNextFrame) {
  TimedPage page(1, json::object());
  page.story.frames(1, kFrame);
  EXPECT_TRUE(page.story.on("VoiceOn"));
  EXPECT_FALSE(page.story.on("VoiceOff"));
  // The setting changes in the middle of a page, and one more frame is enough for the indicator,
  // with no reload.
  page.story.state().Main.VoiceF = false;
  page.story.frames(1, kFrame);
  EXPECT_FALSE(page.story.on("VoiceOn"));
  EXPECT_TRUE(page.story.on("VoiceOff"));
}

}  // namespace
