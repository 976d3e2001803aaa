// The menu panel, the voice switch, the hidden controls, the links and the share text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/links.h"
#include "runner/headless_session.h"
#include "support/story_session.h"
#include "support/temp_content.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// The route and the row are set before the first frame runs, so the page that loads in that frame
// presents row 5 of route 1. Setting them afterwards would leave the first page on another row.
std::unique_ptr<StorySession> storyPage(const FixtureBook& book = FixtureBook()) {
  auto story = std::make_unique<StorySession>(book, "MainMTR");
  story->state().Title.MTRInt = 1;
  story->state().Main.I = 5;
  story->frames(1);
  return story;
}

TEST(MenuControls, ThePanelSlidesOutOfViewAndBackToExactlyTheOrigin) {
  auto story = storyPage();
  auto* panel = story->engine().scene()->findAny("MenuPanel");
  EXPECT_EQ(panel->rect.position, (platform::Vec2{0, 900}));
  story->press("BTN.Open");
  EXPECT_EQ(panel->rect.position, (platform::Vec2{0, 0}));
  story->press("BTN.Close");
  EXPECT_EQ(panel->rect.position, (platform::Vec2{0, 900}));
  // The second opening checks for drift: a slide that added a relative offset with a rounding
  // error would miss the exact comparison with the origin.
  story->press("BTN.Open");
  EXPECT_EQ(panel->rect.position, (platform::Vec2{0, 0}));
}

TEST(MenuControls, VoicesStaySilentOnEveryLaterPageUntilSwitchedBackOn) {
  FixtureBook book;
  // Each row's voice number equals its row index, so the checks below can build the voice object's
  // name from the row: row 6 has voice 6 and object Ma006.
  for (int row = 5; row < 9; ++row) book.row(1, row, {{"Voice", row}});
  auto story = storyPage(book);
  story->call("BTN.VoiceOffGo");
  // The page starts on row 5 and the button is called before the check, so the loop variable names
  // the row just reached: 6, then 7. Row 8 is left for the check after switching back on.
  for (int row = 6; row < 8; ++row) {
    story->call("BTN.SentakuNextPage");
    story->frames(1);
    EXPECT_FALSE(story->on("Ma00" + std::to_string(row)));
    EXPECT_TRUE(story->on("VoiceOff"));
  }
  story->call("BTN.VoiceOnGo");
  story->call("BTN.SentakuNextPage");
  story->frames(1);
  EXPECT_TRUE(story->on("Ma008"));
  EXPECT_TRUE(story->on("VoiceOn"));
}

TEST(HiddenControls, TheTenthTapTurnsOnDeveloperModeAndEveryLaterTapActsAgain) {
  auto story = storyPage();
  story->call("BTN.Kaihatsu", 9);
  EXPECT_FALSE(story->state().Main.KaihatuF);
  story->call("BTN.Kaihatsu");
  EXPECT_TRUE(story->state().Main.KaihatuF);
  story->frames(1);  // the page reloads with its developer button
  EXPECT_TRUE(story->on("KaihatuBtn"));
  // The reload must present the same row, not the start of the route.
  EXPECT_EQ(story->state().Main.I, 5);
  // A new visit of the page counts from 0 again.
  story->call("BTN.Kaihatsu", 9);
  long loads = story->engine().frameCount();
  story->frames(1);
  EXPECT_EQ(story->engine().frameCount(), loads + 1);
}

TEST(HiddenControls, TwentyTapsDeleteAllProgressAndReturnToTheTitle) {
  auto story = storyPage();
  story->engine().store().setInt("MTRDay", 4);
  story->engine().store().save();
  story->call("BTN.KankeiDelete", 19);
  // The fallback of 1 differs from the stored 4, so this also fails if the nineteenth tap has
  // already removed the key.
  EXPECT_EQ(story->engine().store().getInt("MTRDay", 1), 4);
  story->call("BTN.KankeiDelete");
  // The store is empty as soon as the twentieth call returns, while the title scene appears only
  // with the next frame.
  EXPECT_TRUE(story->engine().store().entries().empty());
  story->frames(1);
  EXPECT_EQ(story->engine().sceneName(), "Title");
}

TEST(HiddenControls, TwentyTapsCompleteEverythingWithOneSave) {
  auto story = storyPage();
  story->call("BTN.KankeiAll", 20);
  auto& store = story->engine().store();
  for (const char* route : {"MTR", "MHM", "MEK", "AYM", "NNN"}) {
    // The fallbacks here (1 and false) differ from the expected values, so a key that was never
    // written fails the test instead of passing by default.
    EXPECT_EQ(store.getInt(std::string(route) + "Day", 1), 5) << route;
    EXPECT_TRUE(store.getBool(std::string(route) + "DayT", false)) << route;
    EXPECT_TRUE(store.getBool(std::string(route) + "HanaF", false)) << route;
  }
  EXPECT_TRUE(store.getBool("GRDDayF", false));
  story->frames(1);
  EXPECT_EQ(story->engine().sceneName(), "Title");
}

TEST(Links, TheShareTextEndsWithTheAddressAfterAnIdeographicSpace) {
  EXPECT_EQ(controls::shareText("https://a.example/"),
            "ゲーム「ヤミツバキ シズミバナ」\u3000https://a.example/");
  auto story = storyPage();
  story->call("BTN.Copy");
  EXPECT_EQ(story->session().services().clipboard,
            "ゲーム「ヤミツバキ シズミバナ」　https://yamitsubaki.example.jp/");
}

TEST(Links, OnlyWebAddressesAreOpened) {
  testing_support::TempContent content;
  content.file(
      "settings.json",
      R"json({"startupScene": "Start", "clearPassword": "はるのゆめ", "links": {"SakuyamiURL": "https://store.example/app",
      "HotarubiURL": "javascript:alert(1)", "MyTwitterURL": "file:///etc/passwd", "PraivasyURL": "", "KESTRELURL": "http://k.example"}})json");
  content.scene("Start", R"({"objects": []})");
  game::ProgramOptions options;
  options.contentDir = content.dir();
  runner::HeadlessSession session(options);
  // The scene holds no objects, so the link handlers called below work without a button of their
  // own on the page.
  session.frames(1);
  for (const char* link : {"SakuyamiURL", "HotarubiURL", "MyTwitterURL", "PraivasyURL", "KESTRELURL"})
    testing_support::call(session, std::string("BTN.") + link);
  // Five links are called and two addresses arrive, in call order. The script, file and empty
  // addresses must leave no entry at all, since ElementsAre also rejects extra ones.
  EXPECT_THAT(session.services().urls, testing::ElementsAre("https://store.example/app", "http://k.example"));
  EXPECT_THAT(session.log().lines(),
              testing::Contains(testing::HasSubstr("refused to open \"javascript:alert(1)\"")));
}

}  // namespace
