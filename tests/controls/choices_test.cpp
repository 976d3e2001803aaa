// Choice panels: how far each option moves the row, route by route, and the reload that follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "runner/script_runner.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// The row is well away from 0, so a scene that reopens at the start of its sheet cannot pass for
// an option that moves 0 rows.
constexpr int kRow = 40;

// Opens route `route` at row kRow as the title screen would (the prologue through ProBool).
void enter(StorySession& story, int route) {
  // The prologue is opened by ProBool, the other routes by their own chapter value, found through
  // kRoutes with the route number as index. All of this is written before the first frame, in
  // which the scene opens.
  auto& title = story.state().Title;
  if (route == 0)
    title.ProBool = true;
  else
    title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
  // The row is set along with the selection so that the scene opens at the row under test and not
  // at the chapter's first one.
  story.state().Main.I = kRow;
  story.frames(1);
}

// One row of script and one button: the texts are the cells of row kRow, and offset is how far
// Main.I must move from there.
struct ChoiceCase {
  int route;
  const char* button;
  const char* mainText;  // "選択肢", or an important choice's marker
  const char* sentaku1;
  const char* sentaku2;
  int offset;
  const char* gist = "";  // in the case's name, where the rest would name two cases alike
};

// Failure messages show the Japanese cells here, because the test's name can only say which of
// them were filled.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "route " << c.route << " " << c.button << " on {" << c.mainText << ", " << c.sentaku1 << ", "
      << c.sentaku2 << "} moves " << c.offset;
}

// A heroine route's important choice (a marker in MainText) shows its panel through the row's Else.
nlohmann::json choiceRow(const ChoiceCase& c) {
  // Empty labels are written too, so the row always has all three cells. For route 1, the text
  // "まつり重要選択肢" adds Else "SentakuMTR"; a plain "選択肢" does not end with the marker and gets no
  // Else.
  nlohmann::json fields = {{"MainText", c.mainText}, {"Sentaku1", c.sentaku1}, {"Sentaku2", c.sentaku2}};
  if (std::string(c.mainText).ends_with("重要選択肢"))
    fields["Else"] = "Sentaku" + std::string(scenario::kRoutes[static_cast<std::size_t>(c.route)].code);
  return fields;
}

class ChoiceOffsets : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceOffsets, TheChosenOptionMovesTheRowAndReloadsTheRouteScene) {
  const ChoiceCase& c = GetParam();
  StorySession story(FixtureBook().row(c.route, kRow, choiceRow(c)),
                     std::string(scenario::sceneOfRoute(c.route)));
  enter(story, c.route);
  // Only the heroine routes have choice panels; elsewhere the handler is reached without one.
  if (scenario::isHeroineRoute(c.route))
    story.press(c.button);
  else
    story.call(c.button);
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, kRow + c.offset);
  // The route must survive the reload, as an option moves the row within the same sheet.
  EXPECT_EQ(story.state().Main.RootInt, c.route);
  EXPECT_EQ(story.engine().sceneName(), scenario::sceneOfRoute(c.route));
}

constexpr const char* k1 = "BTN.Sentaku1";
constexpr const char* k2 = "BTN.Sentaku2";

// Route1_ImportantChoice_Moves73, Route4_Choice_SecondLabelled_Moves3_JoinMeToday …
std::string choiceName(const testing::TestParamInfo<ChoiceCase>& info) {
  // Names have to be unique and made of plain letters, digits and underscores, so the labels
  // appear only as present or absent. Three cases of route 4 would all end in
  // SecondLabelled_Moves3, and gist tells them apart.
  const ChoiceCase& c = info.param;
  std::string name = "Route" + std::to_string(c.route);
  name += std::string(c.mainText).ends_with("重要選択肢") ? "_ImportantChoice" : "_Choice";
  if (*c.sentaku1) name += "_FirstLabelled";
  if (*c.sentaku2) name += "_SecondLabelled";
  name += "_Moves" + std::to_string(c.offset);
  if (*c.gist) name += std::string("_") + c.gist;
  return name;
}

// The button's own label decides first, then the important marker, and otherwise the heroine
// routes move 1. Route 5 shows the order: the marker alone moves 48, to row 88, but with "返してあげる"
// the move is 2, to row 42. Labels count per route: "黙れブタ" moves 1 in route 1 and 0 in routes 0
// and 6.
INSTANTIATE_TEST_SUITE_P(
    FirstOption, ChoiceOffsets,
    testing::Values(
        ChoiceCase{1, k1, "選択肢", "黙れブタ", "", 1}, ChoiceCase{1, k1, "選択肢", "お断りだ！", "", 3},
        ChoiceCase{1, k1, "選択肢", "愛してるよまつり", "", 0},
        ChoiceCase{1, k1, "まつり重要選択肢", "", "", 73}, ChoiceCase{1, k1, "選択肢", "", "", 1},
        ChoiceCase{2, k1, "選択肢", "", "", 1}, ChoiceCase{2, k1, "みほみ重要選択肢", "", "", 1},
        ChoiceCase{3, k1, "選択肢", "", "", 1}, ChoiceCase{3, k1, "もえこ重要選択肢", "", "", 1},
        ChoiceCase{4, k1, "あゆめ重要選択肢", "", "", 47},
        ChoiceCase{4, k1, "選択肢", "", "実はあなたに会いたくて……", 1},  // the other option's label
        ChoiceCase{5, k1, "選択肢", "女の子に指輪を渡す", "", 4},
        ChoiceCase{5, k1, "選択肢", "返してあげる", "", 2}, ChoiceCase{5, k1, "ねねね重要選択肢", "", "", 48},
        ChoiceCase{5, k1, "ねねね重要選択肢", "返してあげる", "", 2},  // the label comes first
        ChoiceCase{5, k1, "選択肢", "", "", 1}, ChoiceCase{0, k1, "選択肢", "黙れブタ", "", 0},
        ChoiceCase{6, k1, "選択肢", "黙れブタ", "", 0}, ChoiceCase{7, k1, "選択肢", "", "", 0},
        ChoiceCase{8, k1, "まつり重要選択肢", "", "", 0}),
    choiceName);

// Here Sentaku2 is the label that counts, so "愛してるよまつり" in Sentaku1 leaves the plain move of 1.
// The long jump of an important choice belongs to this option in routes 2 and 3 (60 and 72) and to
// the first option in routes 1, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    SecondOption, ChoiceOffsets,
    testing::Values(
        ChoiceCase{1, k2, "選択肢", "", "お前のことじゃない", 2}, ChoiceCase{1, k2, "選択肢", "", "", 1},
        ChoiceCase{1, k2, "選択肢", "愛してるよまつり", "", 1},
        ChoiceCase{1, k2, "まつり重要選択肢", "", "", 1},
        ChoiceCase{2, k2, "選択肢", "", "聞いてみるか……", 2}, ChoiceCase{2, k2, "選択肢", "", "うんち", 3},
        ChoiceCase{2, k2, "みほみ重要選択肢", "", "", 60},
        ChoiceCase{2, k2, "みほみ重要選択肢", "", "うんち", 3},  // the label comes first
        ChoiceCase{2, k2, "選択肢", "", "", 1}, ChoiceCase{3, k2, "もえこ重要選択肢", "", "", 72},
        ChoiceCase{3, k2, "選択肢", "", "", 1},
        ChoiceCase{4, k2, "選択肢", "", "き、聞いたことない……です", 3, "NeverHeardOfIt"},
        ChoiceCase{4, k2, "選択肢", "", "実はあなたに会いたくて……", 7},
        ChoiceCase{4, k2, "選択肢", "", "よかったら今日も御一緒しませんか？", 3, "JoinMeToday"},
        ChoiceCase{4, k2, "選択肢", "", "あゆめさんに会いに来ました", 3, "CameToSeeAyume"},
        ChoiceCase{4, k2, "あゆめ重要選択肢", "", "", 1}, ChoiceCase{4, k2, "選択肢", "", "", 1},
        ChoiceCase{5, k2, "選択肢", "", "バスケ部なんだ", 5},
        ChoiceCase{5, k2, "選択肢", "", "ねねねさんのお金で行く", 7},
        ChoiceCase{5, k2, "ねねね重要選択肢", "", "", 1}, ChoiceCase{5, k2, "選択肢", "", "", 1},
        ChoiceCase{0, k2, "選択肢", "", "うんち", 0}, ChoiceCase{6, k2, "選択肢", "", "", 0},
        ChoiceCase{7, k2, "選択肢", "", "バスケ部なんだ", 0}, ChoiceCase{8, k2, "選択肢", "", "", 0}),
    choiceName);

TEST(Choices, ChoosingLoveForMatsuriBringsTheSameChoicePageBack) {
  StorySession story(FixtureBook().row(1, kRow, {{"MainText", "選択肢"}, {"Sentaku1", "愛してるよまつり"}}),
                     "MainMTR");
  enter(story, 1);
  story.press("BTN.Sentaku1");
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, kRow);
  // A move of 0 still reloads the scene, and the reload has to show the panel again; otherwise the
  // player would have no option left to press.
  EXPECT_TRUE(story.on("SentakuMTR"));
  EXPECT_EQ(story.text("SentakuTxt1MTR"), "愛してるよまつり");
  story.press("BTN.Sentaku2");
  story.frames(1);
  // The second option is the way on from this page, from row 40 to row 41.
  EXPECT_EQ(story.state().Main.I, kRow + 1);
}

class ChoicesWithoutBranches : public testing::TestWithParam<int> {};

// The handlers are called directly because these routes have no panel to press. Since the first
// button leaves the row at 40, the second starts from the same place.
TEST_P(ChoicesWithoutBranches, OnlyReloadTheRow) {
  const int route = GetParam();
  StorySession story(FixtureBook().row(route, kRow, {{"MainText", "選択肢"}}),
                     std::string(scenario::sceneOfRoute(route)));
  enter(story, route);
  for (const char* button : {"BTN.Sentaku1", "BTN.Sentaku2"}) {
    story.engine().scene()->findAny("Menu")->setActive(false);  // authored on: back only by a reload
    story.call(button);
    story.frames(1);
    EXPECT_EQ(story.state().Main.I, kRow) << button;
    EXPECT_TRUE(story.on("Menu")) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(PrologueAndExtraRoutes, ChoicesWithoutBranches, testing::Values(0, 6, 7, 8),
                         [](const auto& info) { return "Route" + std::to_string(info.param); });

// The first option moves to row 41, so that row needs a choice as well, or there would be no
// second button to press.
TEST(Choices, BothOptionsGiveOneMediumPulse) {
  StorySession story(
      FixtureBook().row(1, kRow, {{"MainText", "選択肢"}}).row(1, kRow + 1, {{"MainText", "選択肢"}}),
      "MainMTR");
  enter(story, 1);
  story.press("BTN.Sentaku1");
  story.frames(1);
  // This is checked after the reload, so it also shows that the new scene adds no pulse of its
  // own. The list keeps growing, which is why the last check expects two.
  EXPECT_THAT(story.session().services().haptics, testing::ElementsAre(platform::Haptic::Medium));
  story.press("BTN.Sentaku2");
  EXPECT_THAT(story.session().services().haptics,
              testing::ElementsAre(platform::Haptic::Medium, platform::Haptic::Medium));
}

struct FlowerCase {
  const char* what;
  // A member pointer, so that a case names the one chapter value it sets; null means that nothing
  // is set.
  int state::TitleStatics::*chosen;  // set to 1; none leaves every chapter value at 0
  int offset;
};

class FlowerChoice : public testing::TestWithParam<FlowerCase> {};

TEST_P(FlowerChoice, LeadsIntoTheChosenRoutesBranchWithoutAPulse) {
  const FlowerCase& c = GetParam();
  StorySession story(FixtureBook().row(0, kRow, {{"Else", "SentakuP"}}), "MainElse");
  // The choice must be in place before the scene opens. For route 0 enter() sets only ProBool and
  // the row, so it leaves this value alone.
  if (c.chosen != nullptr) story.state().Title.*c.chosen = 1;
  enter(story, 0);
  story.press("BTN.SentakuP");
  story.frames(1);
  EXPECT_EQ(story.state().Main.I, kRow + c.offset);
  // The branch still belongs to the prologue's sheet, so the route stays 0 although a heroine's
  // chapter value is set.
  EXPECT_EQ(story.state().Main.RootInt, 0);
  EXPECT_EQ(story.engine().sceneName(), "MainElse");
  EXPECT_THAT(story.session().services().haptics, testing::IsEmpty());
}

using state::TitleStatics;

// The offsets are the panel's own and do not follow the route numbers: AYM, route 4, moves 12 and
// MEK, route 3, moves 17. From row 40 they lead to rows 52 and 57. With no route chosen the row
// stays where it is.
INSTANTIATE_TEST_SUITE_P(Branches, FlowerChoice,
                         testing::Values(FlowerCase{"MTR", &TitleStatics::MTRInt, 1},
                                         FlowerCase{"MHM", &TitleStatics::MHMInt, 6},
                                         FlowerCase{"AYM", &TitleStatics::AYMInt, 12},
                                         FlowerCase{"MEK", &TitleStatics::MEKInt, 17},
                                         FlowerCase{"NNN", &TitleStatics::NNNInt, 22},
                                         FlowerCase{"none", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// The card lies over the page control's centre; the panel around it covers the page all the same.
TEST(Choices, KeysDoNotTurnThePageBeneathTheFlowerPanelButATapOnItsCardChooses) {
  StorySession story(FixtureBook().row(0, kRow, {{"Else", "SentakuP"}}), "MainElse");
  // MHM is chosen because its move of 6 cannot be mistaken for a page turn, which would lead to
  // the next row.
  story.state().Title.MHMInt = 1;
  enter(story, 0);
  ASSERT_TRUE(story.on("SentakuP"));
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), 1.0 / 60.0, ignored);
  // The keys would turn an ordinary page, and the tap lands on the panel beside the card. A frame
  // follows each input so that a wrongly accepted one would show in the row before the next is
  // tried.
  for (const char* line : {"key space", "key enter", "key right", "key space", "tap 600 -300"}) {
    runner.execute(line);
    runner.execute("frames 1");
    EXPECT_EQ(story.state().Main.I, kRow) << line;
  }
  // This tap hits the card, so the input that was blocked for the page still reaches the panel's
  // button and leads to row 46.
  runner.execute("tap 0 60");
  runner.execute("frames 1");
  EXPECT_EQ(story.state().Main.I, kRow + 6);
}

TEST(Choices, TheFlowerPanelTakesTheFirstChosenRouteInItsOwnOrder) {
  StorySession story(FixtureBook(), "MainElse");
  story.state().Title.MEKInt = 1;
  story.state().Title.AYMInt = 1;
  // The value 2 stays out of the panel's choice, where the branches in these tests are taken with
  // a value of 1.
  story.state().Title.NNNInt = 2;  // chosen, but not at its first chapter
  enter(story, 0);
  story.call("BTN.SentakuP");
  // Row 52 is AYM's branch. Going by route number would have taken MEK first, with a move of 17 to
  // row 57.
  EXPECT_EQ(story.state().Main.I, kRow + 12);
}

}  // namespace
