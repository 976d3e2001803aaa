// One row becomes one page: what a freshly loaded route scene switches on for the current row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "effects/text_fader.h"
#include "platform/image.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

// Presents row `row` of route `route` (its chapter value set so the route is entered at that row).
struct Page {
  // The constructor also runs the first frame, so a test can look at the finished page at once.
  // Anything that must be set before that frame, such as VoiceF or KaihatuF, needs a StorySession
  // of its own instead.
  Page(int route, int row, const json& fields, const std::string& scene)
      : story(FixtureBook().row(route, row, fields), scene) {
    auto& s = story.state();
    // The prologue is entered by its flag, the other routes by a chapter value, found through the
    // pointer to member in the route table.
    if (route == 0)
      s.Title.ProBool = true;
    else
      s.Title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
    // The row has to be in place before the frame below, which presents it.
    s.Main.I = row;
    story.frames(1);
  }
  StorySession story;
};

// The test sets only the chapter value, so row 134 and route 3 must both come from entering the
// scene. The fixture book adds no rows of its own for this.
TEST(PagePresenter, AChapterButtonOfMEKEntersAtRow134WithTheRouteObjectOn) {
  StorySession story(FixtureBook(), "MainMEK");
  story.state().Title.MEKInt = 2;
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), "MainMEK");
  EXPECT_EQ(story.state().Main.RootInt, 3);
  EXPECT_EQ(story.state().Main.I, 134);
  EXPECT_TRUE(story.on("Moeko"));
  EXPECT_FALSE(story.on("Matsuri"));
  EXPECT_TRUE(story.session().services().keepAwake);
}

// The event picture's object carries the route's tag, so cg05_12 becomes cgMTR05_12 in route 1.
// Sprite 110 needs two objects on, Matsuri1 as well as Matsuri110.
TEST(PagePresenter, AnEventPictureAndASpritePairOfTheRowAreSwitchedOn) {
  Page page(1, 5, {{"Haikei1", "cg05_12"}, {"Kyara1", 110}, {"MainText", "夏祭りの夜"}}, "MainMTR");
  EXPECT_TRUE(page.story.on("cgMTR05_12"));
  EXPECT_TRUE(page.story.on("Matsuri1"));
  EXPECT_TRUE(page.story.on("Matsuri110"));
  EXPECT_EQ(page.story.text("MainTextObj"), "夏祭りの夜");
}

// The off list names near misses, such as the neighbouring day title, so a presenter that switches
// on too much fails too.
struct PictureCase {
  const char* what;
  int route;
  json fields;
  std::vector<std::string> on;
  std::vector<std::string> off;
};

class PagePictures : public testing::TestWithParam<PictureCase> {};

TEST_P(PagePictures, SwitchOnWhatTheRowNames) {
  const auto& c = GetParam();
  // Routes 0 and 6 to 8 share the scene MainElse; the cases for the other routes run in MainMTR.
  // The row number is 3 throughout and plays no part in the result.
  Page page(c.route, 3, c.fields, c.route == 0 || c.route > 5 ? "MainElse" : "MainMTR");
  for (const auto& name : c.on) EXPECT_TRUE(page.story.on(name)) << name << " should be on";
  for (const auto& name : c.off) EXPECT_FALSE(page.story.on(name)) << name << " should be off";
}

// Prologue04 has two words, but each counts in one field only: rogo in Haikei1, okotowari4 in
// Haikei2. Sound numbers are padded to two digits, so 7 gives BGM07, while BGM 45 and SE 23 switch
// nothing on and are no error. Sprite 1006 turns on Yukimaru and Yukimaru6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagePictures,
    testing::Values(
        PictureCase{"two backgrounds",
                    1,
                    {{"Haikei1", "bg01"}, {"Haikei2", "bg02"}},
                    {"Haikei01", "Haikei02"},
                    {"Haikei03"}},
        PictureCase{"rogo only in the first field", 1, {{"Haikei1", "rogo"}}, {"Prologue04"}, {}},
        PictureCase{"rogo not in the second field", 1, {{"Haikei2", "rogo"}}, {}, {"Prologue04"}},
        PictureCase{
            "okotowari4 only in the second field", 1, {{"Haikei2", "okotowari4"}}, {"Prologue04"}, {}},
        PictureCase{"okotowari4 not in the first field", 1, {{"Haikei1", "okotowari4"}}, {}, {"Prologue04"}},
        PictureCase{"day title", 1, {{"Haikei2", "day3"}}, {"Day3"}, {"Day1"}},
        PictureCase{"letter case matters", 1, {{"Haikei1", "BG01"}}, {}, {"Haikei01"}},
        PictureCase{"no event pictures in the prologue", 0, {{"Haikei1", "cg02"}}, {}, {"cgMTR02"}},
        PictureCase{"music and effect", 1, {{"BGM", 7}, {"SE", 22}}, {"BGM07", "SE22"}, {}},
        PictureCase{"out-of-range music and effect", 1, {{"BGM", 45}, {"SE", 23}}, {}, {"BGM45", "SE23"}},
        PictureCase{"Yukimaru in the prologue", 0, {{"Kyara2", 1006}}, {"Yukimaru", "Yukimaru6"}, {}}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      // Hyphens are not allowed in test names either, and "out-of-range" has two.
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The text 選択肢 is a marker, not something to read: it brings up the panel of the current route,
// whose two labels come from Sentaku1 and Sentaku2.
TEST(PagePresenter, AChoicePageShowsTheRoutesPanelInPlaceOfTheTextWindow) {
  Page page(2, 8, {{"MainText", "選択肢"}, {"Sentaku1", "聞いてみるか……"}, {"Sentaku2", "うんち"}},
            "MainMHM");
  EXPECT_TRUE(page.story.on("SentakuMHM"));
  EXPECT_FALSE(page.story.on("TextGamen"));
  EXPECT_EQ(page.story.text("SentakuTxt1MHM"), "聞いてみるか……");
  EXPECT_EQ(page.story.text("SentakuTxt2MHM"), "うんち");
}

TEST(PagePresenter, TheChoiceMarkerInThePrologueIsOrdinaryText) {
  Page page(0, 8, {{"MainText", "選択肢"}}, "MainElse");
  EXPECT_TRUE(page.story.on("TextGamen"));
  EXPECT_FALSE(page.story.on("SentakuMTR"));
  EXPECT_EQ(page.story.text("MainTextObj"), "選択肢");
}

// The row is given as json::object() because a default json value would be null, not an object
// without fields.
TEST(PagePresenter, AnEmptyRowShowsOnlyThePageFrame) {
  Page page(1, 2, json::object(), "MainMTR");
  for (const char* frame : {"MainTextObj", "TextGamen", "TextHaikei", "Menu", "NextPage"})
    EXPECT_TRUE(page.story.on(frame)) << frame;
  for (const char* off : {"Haikei01", "Matsuri1", "BGM01", "SE01", "KaihatuBtn", "StartFade"})
    EXPECT_FALSE(page.story.on(off)) << off;
  // The presenter also logs each page with its route and row, which tells pages apart when nothing
  // on screen does.
  EXPECT_THAT(page.story.session().log().lines(), testing::Contains("page: route 1, row 2"));
}

struct BackControlCase {
  int route;
  int row;
  bool offered;
};

class BackControl : public testing::TestWithParam<BackControlCase> {};

// Only the row number decides: row 0 has no back button in routes 0, 1 and 3, and rows 1 and 5
// have one. The menu panel and the way back to the title stay in both cases.
TEST_P(BackControl, IsOfferedOnlyWhereARowComesBefore) {
  const auto& c = GetParam();
  Page page(c.route, c.row, json::object(), std::string(scenario::sceneOfRoute(c.route)));
  EXPECT_TRUE(page.story.on("MenuPanel"));
  EXPECT_EQ(page.story.on("BackPageButton"), c.offered);
  EXPECT_TRUE(page.story.on("TitleBackButton"));
}

INSTANTIATE_TEST_SUITE_P(Rows, BackControl,
                         testing::Values(BackControlCase{1, 0, false}, BackControlCase{0, 0, false},
                                         BackControlCase{3, 0, false}, BackControlCase{1, 1, true},
                                         BackControlCase{0, 5, true}),
                         [](const auto& info) {
                           return "Route" + std::to_string(info.param.route) + "Row" +
                                  std::to_string(info.param.row);
                         });

// Going back from row 0 would lead to row -1, so the control must be out of reach as well as out
// of sight.
TEST(PagePresenter, OnTheFirstRowNoTapOrPressGoesBackOutOfTheBook) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(1);
  ASSERT_EQ(story.state().Main.I, 0);
  // Pressing a button that is not offered throws, and any standard exception will do here.
  EXPECT_THROW(story.press("BTN.BackPage"), std::exception);
  // One more frame lets a delayed effect of the press show itself before the row and chapter are
  // checked.
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, 0);
  EXPECT_EQ(story.state().Title.MTRInt, 1);
}

TEST(PagePresenter, TheDeveloperFlagShowsTheDeveloperButtonOnEveryPage) {
  StorySession story(FixtureBook(), "MainMTR");
  // The flag has to be up before the first frame; the empty row test shows that the button is off
  // without it.
  story.state().Main.KaihatuF = true;
  story.state().Title.MTRInt = 1;
  story.frames(1);
  EXPECT_TRUE(story.on("KaihatuBtn"));
}

}  // namespace

namespace {

// In route 5 the code 301 falls into two blocks with different numbering, giving MST001 and
// NNN301. Stopping at the first match would lose one of them.
TEST(PagePresenter, AVoiceCodeSharedByTwoBlocksPlaysBoth) {
  Page page(5, 3, {{"Voice", 301}}, "MainNNN");
  EXPECT_TRUE(page.story.on("MST001"));
  EXPECT_TRUE(page.story.on("NNN301"));
}

// The row does name a voice, so the silence can only come from the setting, which is switched off
// before the page is presented.
TEST(PagePresenter, WithTheVoiceSettingOffNoVoicePlays) {
  StorySession story(FixtureBook().row(3, 0, {{"Voice", 118}}), "MainMEK");
  story.state().Title.MEKInt = 1;
  story.state().Main.VoiceF = false;
  story.frames(1);
  EXPECT_FALSE(story.on("MEK118"));
}

// This follows a cue all the way: the row's word raises a flag, the controller on the page reads
// it, and the picture's alpha changes. Background and sprite are cued together to show that one
// does not hold up the other.
TEST(PagePresenter, TheRowsFadeCuesDriveTheControllersOfItsOwnPage) {
  Page page(1, 3, {{"Haikei1", "bg05"}, {"HFade1", "bg05S"}, {"Kyara1", 12}, {"KFade1", "S"}}, "MainMTR");
  EXPECT_TRUE(page.story.state().fades.find("HFade05")->FadeIn);
  EXPECT_TRUE(page.story.state().fades.find("MatsuriFade1")->FadeIn);
  // The alpha of the image tint is what a fade changes, so 0 is invisible and 1 fully shown.
  auto tint = [&](const char* name) {
    return page.story.engine().scene()->findAny(name)->getComponent<platform::Image>()->tint.a;
  };
  EXPECT_FLOAT_EQ(tint("Haikei05"), 0.0f);  // the fade starts on the page's first frame
  // Six frames of a quarter second make 1.5 seconds, enough for both fades to finish.
  page.story.frames(6, 0.25);
  EXPECT_GE(tint("Haikei05"), 1.0f);  // the last step of a picture fade may overshoot; it then stops writing
  EXPECT_FLOAT_EQ(tint("Matsuri1"), 1.0f);
}

TEST(PagePresenter, ThePageTextIsRevealedLetterByLetterAndOneTapCompletesIt) {
  StorySession story(FixtureBook().row(1, 0, {{"MainText", "夏祭りの夜、境内は人でいっぱいだった。"}}),
                     "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(1);
  auto* typewriter = story.engine().scene()->findAny("MainTextObj")->getComponent<effects::TextFader>();
  // Read after the first frame, so the comparison below proves progress between frames and not
  // just a start.
  int before = typewriter->currentLetterIndex();
  story.frames(10);
  EXPECT_GT(typewriter->currentLetterIndex(), before);
  // A tap during the reveal only ends it: the typewriter is switched off and the story stays on
  // row 0, so turning the page takes another tap.
  story.press("BTN.NextPage");
  EXPECT_FALSE(typewriter->isActiveAndEnabled());
  EXPECT_EQ(story.state().Main.I, 0);
}

}  // namespace
