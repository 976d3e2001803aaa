// What a row's ManageScene and Else words do when their page starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/line_breaking_text.h"
#include "platform/utf.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

// Presents row 20 of `route` (route 0: the prologue of MTR) after `prepare` has set the store.
std::unique_ptr<StorySession> page(int route, json fields,
                                   const std::function<void(StorySession&)>& prepare = {}) {
  // Only this one row is filled; route 0 takes the scene "MainElse".
  auto story = std::make_unique<StorySession>(FixtureBook().row(route, 20, fields),
                                              std::string(scenario::sceneOfRoute(route)));
  auto& title = story->state().Title;
  if (route == 0) {
    // The prologue needs both values: ProBool to come first, and a chosen route that it belongs
    // to.
    title.ProBool = true;
    title.MTRInt = 1;
  } else {
    title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
  }
  // A row other than 0 is kept on entry, so row 20 is the one presented.
  story->state().Main.I = 20;
  // Called after the defaults and before the first frame, so a test can override the chosen route
  // or fill the store in time for the row to see it.
  if (prepare) prepare(*story);
  story->frames(1);
  return story;
}

// The first field becomes the test's name, so it may hold only letters, digits and underscores.
struct SaveCase {
  const char* what;
  int route;
  const char* word;
  const char* key;
  int before;  // -1: absent
  int after;   // -1: absent
};

class SaveWords : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveWords, WriteOnlyFromTheExactValueAndInTheirRoutes) {
  const auto& c = GetParam();
  auto story = page(c.route, {{"Else", c.word}}, [&](StorySession& s) {
    if (c.before < 0) return;
    // The type to store is read off the key: "MHMDay" is a number, while "NNNDayT" ends in T and
    // "MEKHanaF" has no "Day", so both are flags.
    bool flag = std::string(c.key).find("Day") == std::string::npos || std::string(c.key).ends_with("T") ||
                std::string(c.key).ends_with("F");
    if (flag)
      s.engine().store().setBool(c.key, c.before != 0);
    else
      s.engine().store().setInt(c.key, c.before);
  });
  // The entries are searched directly because a getter with a default would hide the difference
  // between an absent key and one that holds the default.
  auto entries = story->engine().store().entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == c.key; });
  if (c.after < 0) {
    EXPECT_EQ(it, entries.end()) << c.key << " should not be written";
    return;
  }
  ASSERT_NE(it, entries.end()) << c.key;
  // The value may be a bool or a number; the cast lets one expected number serve for both, with
  // true as 1.
  std::visit([&](auto v) { EXPECT_EQ(static_cast<int>(v), c.after); }, it->value);
}

// A day moves on only from the word's own number: Save2 turns 2 into 3 but leaves 4 alone. An
// absent day counts as 1, so Save1 writes 2, while Save2 finds no match and writes nothing. The
// remaining cases show words that do nothing outside their routes.
INSTANTIATE_TEST_SUITE_P(Cases, SaveWords,
                         testing::Values(SaveCase{"Save2_from_1_no", 2, "Save2", "MHMDay", -1, -1},
                                         SaveCase{"Save2_from_2", 2, "Save2", "MHMDay", 2, 3},
                                         SaveCase{"Save2_at_4_stays", 2, "Save2", "MHMDay", 4, 4},
                                         SaveCase{"Save4_from_4", 2, "Save4", "MHMDay", 4, 5},
                                         SaveCase{"Save1_default", 1, "Save1", "MTRDay", -1, 2},
                                         SaveCase{"Save2_in_TEA", 6, "Save2", "MHMDay", 2, 2},
                                         SaveCase{"Save1_in_the_prologue", 0, "Save1", "MTRDay", -1, -1},
                                         SaveCase{"Save5_in_NNN", 5, "Save5", "NNNDayT", -1, 1},
                                         SaveCase{"Save5_in_GRD", 8, "Save5", "GRDDayF", -1, -1},
                                         SaveCase{"Save6_in_GRD", 8, "Save6", "GRDDayF", 1, 1},
                                         SaveCase{"Save6_in_MEK", 3, "Save6", "MEKHanaF", -1, 1},
                                         SaveCase{"Save6_in_YKM", 7, "Save6", "GRDDayF", -1, -1}),
                         [](const auto& info) { return info.param.what; });

// The text is held as UTF-16 and converted here so that it can be compared with the literals in
// the tests.
std::string centredSource(StorySession& story, const char* object) {
  auto* text = story.engine().scene()->findAny(object)->getComponent<platform::LineBreakingText>();
  return platform::utf16ToUtf8(text->source());
}

// The row gives only the first line; the page adds the line break and the password piece for route
// 4. The message takes the place of the text window and the menu.
TEST(RowCommands, TheClosingMessageOfAYMCarriesThePasswordsThirdPiece) {
  auto story = page(4, {{"Else", "THANK YOU FOR PLAYING!!"}});
  EXPECT_TRUE(story->on("CenterWTextObj"));
  EXPECT_FALSE(story->on("MainTextObj"));
  EXPECT_FALSE(story->on("Menu"));
  EXPECT_EQ(centredSource(*story, "CenterWTextObj"), "THANK YOU FOR PLAYING!!\nクリアパスワード3『の』");
}

TEST(RowCommands, TheClosingWordOutsideTheHeroineRoutesIsAnOrdinaryPage) {
  auto story = page(6, {{"Else", "THANK YOU FOR PLAYING!!"}});
  EXPECT_FALSE(story->on("CenterWTextObj"));
  EXPECT_TRUE(story->on("MainTextObj"));
}

// Both lines belong to route 5, and the exact text decides between the white and the black object.
// The same words in route 1 switch nothing on.
TEST(RowCommands, EndingLinesShowInTheirColour) {
  auto white = page(5, {{"Else", "風が、アネモネの花びらをさらっていった。"}});
  EXPECT_TRUE(white->on("CenterWTextObj"));
  EXPECT_FALSE(white->on("CenterBTextObj"));
  auto black = page(5, {{"Else", "――また、いつか。"}});
  EXPECT_TRUE(black->on("CenterBTextObj"));
  EXPECT_EQ(centredSource(*black, "CenterBTextObj"), "――また、いつか。");
  auto otherRoute = page(1, {{"Else", "――また、いつか。"}});
  EXPECT_FALSE(otherRoute->on("CenterBTextObj"));
}

// page() has already chosen MTR, which comes before AYM in route order and would win, so it has to
// be cleared first.
TEST(RowCommands, TheFlowerPanelNamesTheChosenRoutesFlower) {
  auto story = page(0, {{"Else", "SentakuP"}}, [](StorySession& s) {
    s.state().Title.MTRInt = 0;
    s.state().Title.AYMInt = 1;
  });
  EXPECT_TRUE(story->on("SentakuP"));
  EXPECT_FALSE(story->on("TextGamen"));
  EXPECT_EQ(story->text("SentakuP_Txt"), "スイセン");
}

// The second list matters as much as the first: some words show no picture at all and can only be
// told by what they switch off.
struct EyeCatchCase {
  const char* what;
  int route;
  const char* word;
  std::vector<std::string> on;
  std::vector<std::string> off;
};

class EyeCatchWords : public testing::TestWithParam<EyeCatchCase> {};

TEST_P(EyeCatchWords, SwitchOnTheirPictures) {
  const auto& c = GetParam();
  auto story = page(c.route, {{"ManageScene", c.word}});
  for (const auto& name : c.on) EXPECT_TRUE(story->on(name)) << name;
  for (const auto& name : c.off) EXPECT_FALSE(story->on(name)) << name;
}

// The same word acts differently by route. ICatch02 brings picture and fade in route 3, the fade
// alone in route 6, and nothing in the prologue, where the text window stays. ICatch01 in the
// prologue still hides the window but shows nothing in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, EyeCatchWords,
    testing::Values(
        EyeCatchCase{
            "ICatch02_in_MEK", 3, "ICatch02", {"ICatchMEK", "StartFade"}, {"TextGamen", "TextHaikei"}},
        EyeCatchCase{"ICatch02_in_TEA", 6, "ICatch02", {"StartFade"}, {"TextGamen", "ICatchMEK"}},
        EyeCatchCase{"ICatch02_in_the_prologue", 0, "ICatch02", {"TextGamen"}, {"StartFade"}},
        EyeCatchCase{"ICatch01_in_the_prologue", 0, "ICatch01", {}, {"TextGamen", "StartFade", "ICatchMTR"}},
        EyeCatchCase{"ICatch01_in_MTR", 1, "ICatch01", {"ICatchMTR", "StartFade"}, {"TextGamen"}},
        EyeCatchCase{"ICatch03_2_without_fade", 1, "ICatch03_2", {}, {"StartFade", "ICatchMTR", "TextGamen"}},
        EyeCatchCase{"ICatchT01_true_route", 2, "ICatchT01", {"ICatchMHMT", "StartFade"}, {"ICatchMHM"}}),
    [](const auto& info) { return info.param.what; });

struct PanelCase {
  int route;
  const char* word;
  const char* panel;
};

class ImportantChoicePanels : public testing::TestWithParam<PanelCase> {};

TEST_P(ImportantChoicePanels, ReplaceTheTextWindow) {
  auto story = page(GetParam().route, {{"Else", GetParam().word}});
  EXPECT_TRUE(story->on(GetParam().panel));
  EXPECT_FALSE(story->on("TextGamen"));
}

// "Sentaku3" appears for two routes because it opens a different panel in each: "Sentaku3" in
// route 1 and "SentakuMEK3" in route 3.
INSTANTIATE_TEST_SUITE_P(
    Panels, ImportantChoicePanels,
    testing::Values(PanelCase{1, "Sentaku3", "Sentaku3"}, PanelCase{1, "SentakuMTR", "JSentakuMTR"},
                    PanelCase{2, "SentakuMHM", "JSentakuMHM"}, PanelCase{3, "Sentaku3", "SentakuMEK3"},
                    PanelCase{3, "SentakuMEK", "JSentakuMEK"}, PanelCase{4, "SentakuAYM", "JSentakuAYM"},
                    PanelCase{5, "SentakuNNN", "JSentakuNNN"}),
    [](const auto& info) { return "Route" + std::to_string(info.param.route) + "_" + info.param.word; });

// The two words stand in different fields of the row, so acting on one must not keep the other
// from being read. The save takes the day from 3 to 4.
TEST(RowCommands, AFadeOutAndASaveOnOneRowBothAct) {
  auto story = page(1, {{"ManageScene", "E"}, {"Else", "Save3"}},
                    [](StorySession& s) { s.engine().store().setInt("MTRDay", 3); });
  EXPECT_TRUE(story->on("EndFade"));
  EXPECT_FALSE(story->on("NextPage"));
  EXPECT_EQ(story->engine().store().getInt("MTRDay", 1), 4);
}

TEST(RowCommands, ShakeMovesTheNineObjectsAndTheyComeToRest) {
  // "bg10" puts Haikei10 on the page, while "blood1" is not asked for and stands for the objects
  // that are shaken unseen.
  auto story = page(1, {{"Else", "Shake"}, {"Haikei1", "bg10"}});
  story->frames(1);
  auto* bg = story->engine().scene()->findAny("Haikei10");
  auto* hidden = story->engine().scene()->findAny("blood1");
  EXPECT_NE(bg->rect.position, bg->rect.authoredPosition);
  EXPECT_NE(hidden->rect.position, hidden->rect.authoredPosition);  // shaken whether shown or not
  // Strong enough to see: some frame of the first few moves it by more than a few canvas units, and
  // none by more than 20 on either axis.
  float largest = 0;
  // One frame's offset may happen to be small, so the largest of six is judged, while the limit of
  // 20 is checked in every frame.
  for (int frame = 0; frame < 6; ++frame) {
    platform::Vec2 offset{bg->rect.position.x - bg->rect.authoredPosition.x,
                          bg->rect.position.y - bg->rect.authoredPosition.y};
    EXPECT_LE(std::abs(offset.x), 20.0f);
    EXPECT_LE(std::abs(offset.y), 20.0f);
    largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
    story->frames(1);
  }
  EXPECT_GT(largest, 5.0f);
  story->frames(60);
  // The comparison is exact: the shake has to put the authored position back, since coming close
  // would leave the picture shifted.
  EXPECT_EQ(bg->rect.position, bg->rect.authoredPosition);
}

// Row 20 moves on to row 21 within the same frame, and the rest of the page's words are read from
// row 21, which is why its panel is already on. The second frame checks that the step happens once
// and not in every frame.
TEST(RowCommands, DarkGoMovesOnAndReadsTheNewRowForTheRest) {
  FixtureBook book;
  book.row(5, 20, {{"Else", "DarkGo"}}).row(5, 21, {{"Else", "SentakuNNN"}});
  StorySession story(book, "MainNNN");
  story.state().Title.NNNInt = 1;
  story.state().Main.I = 20;
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, 21);
  EXPECT_TRUE(story.on("JSentakuNNN"));
  EXPECT_TRUE(story.on("StartFade"));
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, 21);
}

// The cover is up in the frame that asks for the title, so the page is not seen in the one frame
// before the scene changes.
TEST(RowCommands, TitleCoversThePageAndGoesBackToTheTitle) {
  auto story = page(1, {{"Else", "Title"}});
  EXPECT_TRUE(story->on("AllBlack"));
  EXPECT_FALSE(story->on("MainTextObj"));
  story->frames(1);
  EXPECT_EQ(story->engine().sceneName(), "Title");
}

// While ProBool is set the prologue wins over the chosen route, so clearing it is what lets the
// next entry reach that route.
TEST(RowCommands, GoMainInThePrologueEndsThePrologue) {
  auto story = page(0, {{"Else", "GoMain"}});
  EXPECT_FALSE(story->state().Title.ProBool);
}

}  // namespace
