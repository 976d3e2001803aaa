// Chapter select and the gallery's page buttons: the flags a button writes and where the story scene
// routing then takes the player.
#include "controls/chapter_select.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// The three flags are expected right after the button's handler; scene, route and row are expected
// after GoMain has run.
struct ChapterCase {
  const char* handler;
  bool endF;
  bool proBool;
  bool sceneF;
  const char* scene;
  int route;
  int row;
};

class ChapterSelect : public testing::TestWithParam<ChapterCase> {};

// The title's own fade-out ends in BTN.GoMain; here it is called at once.
TEST_P(ChapterSelect, TheSelectionLeadsToTheChaptersFirstRow) {
  const ChapterCase& c = GetParam();
  StorySession story(FixtureBook(), "Title");
  // This frame has to come before the button, because the title screen's start clears the
  // selection and would wipe out a chapter chosen earlier.
  story.frames(1);
  story.call(std::string("BTN.") + c.handler);
  EXPECT_EQ(story.state().Title.EndF, c.endF);
  EXPECT_EQ(story.state().Title.ProBool, c.proBool);
  EXPECT_EQ(story.state().Hana.SceneF, c.sceneF);
  EXPECT_EQ(story.engine().sceneName(), "Title") << "a chapter button loads nothing itself";

  story.call("BTN.GoMain");
  // The scene change is looked at after a frame, once the story scene has opened and set its route
  // and row.
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), c.scene);
  EXPECT_EQ(story.state().Main.RootInt, c.route);
  EXPECT_EQ(story.state().Main.I, c.row);
}

// AYM1Day sets ProBool, so it opens the prologue as route 0 in MainElse, not AYM's own scene.
// ExTEA sets SceneF and leaves EndF alone, since the title does not handle the extra routes'
// leaving.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterSelect,
                         testing::Values(ChapterCase{"MEK2Day", true, false, false, "MainMEK", 3, 134},
                                         ChapterCase{"NNN4trueDay", true, false, false, "MainNNN", 5, 440},
                                         ChapterCase{"AYM1Day", true, true, false, "MainElse", 0, 0},
                                         ChapterCase{"ExTEA", false, false, true, "MainElse", 6, 0}),
                         [](const auto& info) { return std::string(info.param.handler); });

// The two calls follow each other without a reset, so the second must also leave the first one's
// value standing.
TEST(ChapterSelectButtons, EachButtonSetsOnlyItsOwnRoutesChapterValue) {
  StorySession story(FixtureBook(1), "Title");
  story.frames(1);
  story.call("BTN.MHM4BadDay");
  story.call("BTN.ExYKM");
  const auto& title = story.state().Title;
  EXPECT_EQ(title.MHMInt, 5);
  EXPECT_EQ(title.YKMInt, controls::kExtraChapter);
  for (int value : {title.MTRInt, title.MEKInt, title.AYMInt, title.NNNInt, title.TEAInt, title.GRDInt})
    EXPECT_EQ(value, 0);
}

struct PagingCase {
  const char* handler;
  int page;
  int pageAfter;
  bool reloads;
  bool endF;
};

class GallaryPaging : public testing::TestWithParam<PagingCase> {};

TEST_P(GallaryPaging, MovesOnePageOrLeavesFromTheFirst) {
  const PagingCase& c = GetParam();
  StorySession story(FixtureBook(1), "Gallary");
  story.state().Gallary.PageInt = c.page;
  story.frames(1);
  // A weak pointer does not keep the object alive, so it expires when a reload destroys the old
  // scene. The scene's name cannot tell, as it is "Gallary" before and after.
  std::weak_ptr<platform::GameObject> shown = story.engine().scene()->findAny("Gallary")->weak_from_this();
  story.call(std::string("BTN.") + c.handler);
  story.frames(1);
  EXPECT_EQ(story.state().Gallary.PageInt, c.pageAfter);
  EXPECT_EQ(shown.expired(), c.reloads);
  EXPECT_EQ(story.engine().sceneName(), "Gallary");
  EXPECT_EQ(story.state().Title.EndF, c.endF);
}

// The last page is 8, where going on changes nothing and reloads nothing. Going back from page 1
// stores 0 and raises EndF instead of reloading.
INSTANTIATE_TEST_SUITE_P(Cases, GallaryPaging,
                         testing::Values(PagingCase{"GallayPlus", 7, 8, true, false},
                                         PagingCase{"GallayPlus", 8, 8, false, false},
                                         PagingCase{"GallayMinus", 2, 1, true, false},
                                         PagingCase{"GallayMinus", 1, 0, false, true}),
                         [](const auto& info) {
                           return std::string(info.param.handler) + "OnPage" +
                                  std::to_string(info.param.page);
                         });

TEST(ChapterSelectButtons, TheTitleScreenButtonsNameTheirDestination) {
  StorySession story(FixtureBook(1), "Title");
  story.frames(1);
  auto& title = story.state().Title;
  story.call("BTN.HanaScene");
  EXPECT_TRUE(title.EndF && title.HanaF && !title.GallaryF);
  // Clearing the flags keeps the first button's HanaF from reaching the next check. No frame runs
  // between the calls, so the title screen has no chance to act on them.
  title = {};
  story.call("BTN.GallayScene");
  EXPECT_TRUE(title.EndF && title.GallaryF && !title.HanaF);
  title = {};
  story.call("BTN.EndScene");
  // With EndF alone the title screen fades out, finds no destination and comes back.
  EXPECT_TRUE(title.EndF && !title.HanaF && !title.GallaryF);
}

}  // namespace
