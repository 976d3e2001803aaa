// The quick menu on the story pages: its buttons press their actions, by a press of their handlers and
// by a tap at their places; it is there only where the page offers the menu, never while the box is
// hidden or the player has it off, and it leaves the page's text, its own buttons, its taps and its
// dump as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/drawn_objects.h"
#include "platform/headless/stage_layout.h"
#include "platform/image.h"
#include "reading/quick_menu_buttons.h"
#include "runner/headless_session.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FixtureBook;
using testing_support::TempDir;

// Rows 39 to 41 of route MTR in a row, and a page that switches its menu off (and waits on its own).
FixtureBook quickBook() {
  return FixtureBook()
      .row(1, 39, {{"MainText", "一"}})
      .row(1, 40, {{"MainText", "二"}})
      .row(1, 41, {{"MainText", "三"}})
      .row(1, 45, {{"MainText", "待つ"}, {"ManageScene", "DelayGo"}});
}

// Where each button is drawn: the row at the text box's lower edge, on its right.
struct Place {
  // Name the engine finds the button by; tapAt(), drawn() and the table test at the end compare or
  // look up the same string.
  const char* object;
  // Canvas units with the origin at the middle of the stage, so the row at -400 lies near the
  // bottom edge of a stage that ends at -450. Neighbours stand 118 apart: 95 + 118 = 213.
  float x, y;
};
// The order must be that of reading::kQuickMenuButtons, as NamesEachButtonAfterItsAction compares
// the two index by index. A button added there needs its entry here at the same position.
constexpr Place kPlaces[] = {{"QuickBack", -23, -400},        {"QuickHistory", 95, -400},
                             {"QuickSkip", 213, -400},        {"QuickAuto", 331, -400},
                             {"QuickPreferences", 449, -400}, {"QuickSave", 567, -400},
                             {"QuickLoad", 685, -400}};

// Gives a script line such as "tap 95 -400" for QuickHistory. The casts drop the decimals
// std::to_string would write for a float. A name not in kPlaces gives an empty string, so the
// script then holds no tap.
std::string tapAt(const char* object) {
  for (const Place& p : kPlaces)
    if (std::string_view(p.object) == object)
      return "tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
  return "";
}

class QuickMenuTest : public testing::Test {
 protected:
  // Declared before the session so that it outlives it: members are destroyed in reverse order,
  // and the session's book and preferences file lie in this folder.
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out;

  // Starts the game on the given row of the book. With no preferences given, the file in the
  // folder is left alone, so a second start in the same test reads what the first run saved. Call
  // session.reset() before starting again: the new session is built before the assignment destroys
  // the old one, and both would be open on one preferences file.
  void start(int row, const std::string& preferences = "") {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the session is made.
    if (!preferences.empty()) std::ofstream(dir.path() / "preferences.json") << preferences;
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = quickBook().write(dir.path());
    options.preferences = dir.path() / "preferences.json";
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    session->state().Title.MTRInt = 1;
    session->state().Main.I = row;
    run("frames 1");
  }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  // Empties the shared output first, since whatever earlier scripts printed would stand before the
  // JSON and break the parse.
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  // Looks in the current scene first, then asks the engine, and is null when neither has the
  // object. A scene must be loaded.
  platform::GameObject* object(const std::string& name) {
    platform::GameObject* o = session->engine().scene()->findAny(name);
    return o != nullptr ? o : session->engine().find(name);
  }
  // Asks only whether the object and its parents are active, not whether it has a place on the
  // stage; drawn() answers that.
  bool on(const std::string& name) {
    platform::GameObject* o = object(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // Where the player sees it: null when it is not drawn, or drawn off the stage.
  std::optional<platform::CanvasRect> drawn(const std::string& name) {
    // Laid out anew on each call, because a script run since the last one may have moved or hidden
    // things.
    platform::headless::layOutStage(session->engine(), layout);
    platform::GameObject* o = object(name);
    if (o == nullptr) return std::nullopt;
    auto area = layout.areaOf(*o);
    // Only the centre is tested: an object partly over the edge still counts as drawn, one centred
    // beyond 800 across or 450 up or down does not.
    if (!area || std::abs(area->centre.x) > 800 || std::abs(area->centre.y) > 450) return std::nullopt;
    return area;
  }
  // Holds the stage as of the last drawn() call; a test that queries it directly must call drawn()
  // first.
  platform::DrawnObjects layout;
};

// --- each button presses its action -------------------------------------------------------------------

struct PressCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* object;
  bool byTap;  // else by a press of its handler
};

class QuickMenuButtons : public QuickMenuTest, public testing::WithParamInterface<PressCase> {
 protected:
  void pressIt() {
    const PressCase& c = GetParam();
    if (c.byTap) {
      run(tapAt(c.object) + "\nframes 1");
      return;
    }
    // Drops the five letters of "Quick": "QuickHistory" gives "History", and the handler pressed
    // is "QuickMenu.History".
    const std::string action = std::string(c.object).substr(5);
    run("press QuickMenu." + action + "\nframes 1");
  }
};

TEST_P(QuickMenuButtons, PressTheirActions) {
  const std::string name = GetParam().object;
  // Skip reads on past pages not read before only when the player says so; these are all new.
  start(39, name == "QuickSkip" ? R"({"skipUnread": true})" : "");
  ASSERT_TRUE(drawn(name)) << name << " is not on the page";
  if (name == "QuickBack") {
    run("key space\nkey space\nframes 1");
    // Makes sure the page did turn; otherwise finding row 39 after the press would prove nothing.
    ASSERT_EQ(session->state().Main.I, 40);
    pressIt();
    EXPECT_EQ(session->state().Main.I, 39);
  } else if (name == "QuickHistory") {
    pressIt();
    EXPECT_TRUE(on("HistoryPanel"));
  } else if (name == "QuickPreferences") {
    pressIt();
    EXPECT_TRUE(on("PreferencesPanel"));
  } else if (name == "QuickSave" || name == "QuickLoad") {
    pressIt();
    EXPECT_TRUE(on("SavePanel"));
    // Both buttons open the same panel, so only its title tells saving from loading.
    EXPECT_EQ(dump()["texts"].value("SaveTitle", ""), name == "QuickSave" ? "セーブ" : "ロード")
        << dump()["texts"].dump();
  } else {
    const char* mode = name == "QuickSkip" ? "skip" : "auto";
    // Of the page showing: skip turns pages, and each has a row of its own.
    auto tint = [&] { return object(name)->getComponent<platform::Image>()->tint; };
    // The colour is compared with the one before the press, so the test holds whatever colours the
    // buttons are given.
    const platform::Color off = tint();
    pressIt();
    EXPECT_TRUE(dump().at(mode)) << mode << " is not on";
    EXPECT_NE(tint(), off) << "the button does not show " << mode << " on";
    pressIt();
    EXPECT_FALSE(dump().at(mode)) << mode << " is not off again";
    EXPECT_EQ(tint(), off);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByPressAndByTap, QuickMenuButtons,
    testing::Values(PressCase{"PressBack", "QuickBack", false}, PressCase{"TapBack", "QuickBack", true},
                    PressCase{"PressHistory", "QuickHistory", false},
                    PressCase{"TapHistory", "QuickHistory", true}, PressCase{"PressSkip", "QuickSkip", false},
                    PressCase{"TapSkip", "QuickSkip", true}, PressCase{"PressAuto", "QuickAuto", false},
                    PressCase{"TapAuto", "QuickAuto", true},
                    PressCase{"PressPreferences", "QuickPreferences", false},
                    PressCase{"TapPreferences", "QuickPreferences", true},
                    PressCase{"PressSave", "QuickSave", false}, PressCase{"TapSave", "QuickSave", true},
                    PressCase{"PressLoad", "QuickLoad", false}, PressCase{"TapLoad", "QuickLoad", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- where it is not -------------------------------------------------------------------------------------

struct AbsentCase {
  const char* name;
  int row;
  // Empty to write no preferences file.
  const char* preferences;
  // Run before the check to bring about the state under test; empty when the row or the preference
  // is enough.
  const char* script;
};

class QuickMenuAbsent : public QuickMenuTest, public testing::WithParamInterface<AbsentCase> {};

TEST_P(QuickMenuAbsent, NoButtonIsShownAndItsPlacesPressNothing) {
  const AbsentCase& c = GetParam();
  start(c.row, c.preferences);
  run(std::string(c.script) + "\nframes 1");
  for (const Place& p : kPlaces) EXPECT_FALSE(drawn(p.object)) << p.object << " is showing";
  // A button not drawn could still take taps. These two are tried because each would leave
  // something to see: an open panel, or skip turned on.
  run(tapAt("QuickHistory") + "\n" + tapAt("QuickSkip") + "\nframes 1");
  EXPECT_FALSE(on("HistoryPanel"));
  EXPECT_FALSE(dump().at("skip"));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickMenuAbsent,
                         testing::Values(AbsentCase{"WhereThePageSwitchesTheMenuOff", 45, "", ""},
                                         AbsentCase{"WhileTheTextBoxIsHidden", 39, "", "key h"},
                                         AbsentCase{"WhenThePreferenceIsOff", 39, R"({"quickMenu": false})",
                                                    ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickMenuTest, ComesBackWithTheTextBox) {
  start(39);
  run("key h\nkey space\nframes 1");
  EXPECT_TRUE(drawn("QuickHistory"));
}

// --- what it leaves as it was ----------------------------------------------------------------------------

TEST_F(QuickMenuTest, CoversNeitherTheTextNorThePageButtonsNorTheTapsOfTheScripts) {
  start(39);
  // Two areas are clear of each other when, on either axis, their centres are at least half their
  // summed sizes apart. Two that are 100 wide with centres 118 apart pass, as 118 >= 100; touching
  // edges pass too.
  auto apart = [](const platform::CanvasRect& a, const platform::CanvasRect& b) {
    return std::abs(a.centre.x - b.centre.x) >= (a.size.x + b.size.x) / 2 ||
           std::abs(a.centre.y - b.centre.y) >= (a.size.y + b.size.y) / 2;
  };
  const auto text = drawn("MainTextObj");
  const auto menu = drawn("Menu");
  ASSERT_TRUE(text && menu);
  for (const Place& p : kPlaces) {
    const auto area = drawn(p.object);
    ASSERT_TRUE(area) << p.object;
    // Ties kPlaces to the real layout: if the row moves, this fails here, where otherwise the taps
    // of the other tests would just miss.
    EXPECT_TRUE(area->contains({p.x, p.y})) << p.object << " is not where its taps go";
    EXPECT_TRUE(apart(*area, *text)) << p.object << " covers the text";
    EXPECT_TRUE(apart(*area, *menu)) << p.object << " covers the menu button";
  }
  // The places the play-throughs, the browser test and the reading tests tap on a story page.
  const platform::Vec2 taps[] = {{0, 0},    {0, 120}, {0, -80},    {680, 390},  {700, 400},
                                 {0, -330}, {0, 100}, {400, -300}, {600, -300}, {-400, -300}};
  for (const platform::Vec2 tap : taps) {
    // The filter accepts every object, so this finds whatever lies on top, or null where there is
    // nothing. The closest call is the tap at 0, -330, only 70 above the row.
    platform::GameObject* hit = layout.topmost(tap, [](const platform::GameObject&) { return true; });
    for (const Place& p : kPlaces)
      EXPECT_FALSE(hit != nullptr && hit->name() == p.object) << "a tap at " << tap.x << ", " << tap.y;
  }
}

TEST_F(QuickMenuTest, ThePageDumpsTheSameWithItAsWithout) {
  start(39);
  run("key space\nframes 3");
  nlohmann::json with = dump();
  // Together with the check on the second run, this keeps the comparison from passing on two pages
  // that both have the menu or both lack it.
  ASSERT_TRUE(drawn("QuickHistory"));
  session.reset();
  start(39, R"({"quickMenu": false})");
  run("key space\nframes 3");
  nlohmann::json without = dump();
  ASSERT_FALSE(drawn("QuickHistory"));
  EXPECT_EQ(without.at("preferences").at("quickMenu"), false);
  // The preferences are bound to differ by quickMenu itself; all the rest of the dump must be
  // equal.
  for (auto* d : {&with, &without}) d->erase("preferences");
  EXPECT_EQ(with, without);
}

TEST_F(QuickMenuTest, ThePreferenceSwitchesItAtOnceAndIsKeptOnlyWhenOff) {
  start(39);
  const auto file = dir.path() / "preferences.json";
  run("press QuickMenu.Preferences\npress Reading.QuickMenu\npress Reading.ClosePreferences\nframes 1");
  EXPECT_FALSE(drawn("QuickHistory"));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(file)).at("quickMenu"), false);
  session.reset();
  // No preferences are passed, so the menu can be off only through the file the first run wrote.
  start(40);
  EXPECT_FALSE(drawn("QuickHistory")) << "the preference did not last to the next run";
  // The menu's own button is gone now, so the preferences are reached by way of the escape key.
  run("key escape\npress Reading.Preferences\npress Reading.QuickMenu\npress Reading.ClosePreferences\n"
      "key escape\nframes 1");
  EXPECT_TRUE(drawn("QuickHistory"));
  // On is the default, and switching back to it takes the key out of the file instead of storing
  // true.
  EXPECT_FALSE(nlohmann::json::parse(std::ifstream(file)).contains("quickMenu"));
}

TEST(QuickMenuTable, NamesEachButtonAfterItsAction) {
  EXPECT_EQ(reading::quickMenuObject("history"), "QuickHistory");
  // An action of several words loses its hyphen and has each word capitalised.
  EXPECT_EQ(reading::quickMenuHandler("self-voicing"), "QuickMenu.SelfVoicing");
  // Stops the test on a mismatch, since the loop below indexes both tables by the length of one.
  ASSERT_EQ(reading::kQuickMenuButtons.size(), std::size(kPlaces));
  for (std::size_t i = 0; i < std::size(kPlaces); ++i)
    EXPECT_EQ(reading::quickMenuObject(reading::kQuickMenuButtons[i].action), kPlaces[i].object);
}

}  // namespace
