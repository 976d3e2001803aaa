// The keyboard and the pad alone: on a screen of buttons the arrows move a focus ring in reading order
// and Enter presses it; on a story page the arrows keep their meaning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_content.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FixtureBook;
using testing_support::TempDir;

class KeyboardFocus : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out;

  void start(game::ProgramOptions options) { session = std::make_unique<runner::HeadlessSession>(options); }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  // Keeps the focus after each press, so a test can check the whole path; an entry is null where
  // nothing is focused.
  std::vector<nlohmann::json> focusAfterEach(const std::string& key, int times) {
    std::vector<nlohmann::json> seen;
    for (int i = 0; i < times; ++i) {
      run("key " + key);
      seen.push_back(dump()["focus"]);
    }
    return seen;
  }
};

TEST_F(KeyboardFocus, OnAFreshTitleRightRightEnterStartsMoekosFirstDay) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  start(options);
  run("frames 60");
  EXPECT_TRUE(dump()["focus"].is_null());
  run("key right\nkey right");
  EXPECT_EQ(dump()["focus"], "MEK1Day");
  run("key enter");
  EXPECT_EQ(session->state().Title.MEKInt, 1);  // what BTN.MEK1Day sets on its way to the story
  // The press has set the route's number at once, but the scene is read after 200 more frames,
  // which leaves time for the change of scene.
  run("frames 200");
  EXPECT_EQ(session->engine().sceneName(), "MainElse");
}

class KeyboardFocusOnThePage : public KeyboardFocus {
 protected:
  // Row 50 offers two options, and rows 51 and 52 follow it. The route and the row are set before
  // the first frame, so the page comes up at the row asked for.
  void startAt(int row) {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = FixtureBook()
                       .row(1, 39, {{"MainText", "一"}})
                       .row(1, 40, {{"MainText", "二"}})
                       .row(1, 50, {{"MainText", "選択肢"}, {"Sentaku1", "はい"}, {"Sentaku2", "いいえ"}})
                       .row(1, 51, {{"MainText", "選んだあと"}})
                       .row(1, 52, {{"MainText", "はいのあと"}})
                       .write(dir.path());
    options.startScene = "MainMTR";
    start(options);
    session->state().Title.MTRInt = 1;
    session->state().Main.I = row;
    run("frames 1");
  }
};

TEST_F(KeyboardFocusOnThePage, OnAChoiceDownEnterTakesTheSecondOption) {
  startAt(50);
  run("frames 120");
  // With nothing focused yet, one press goes straight to the second option.
  run("key down");
  EXPECT_EQ(dump()["focus"], "SentakuTxt2MTR");  // the second option's button
  run("key enter\nframes 2");
  // The second option leads from row 50 to the row right after it.
  EXPECT_EQ(session->state().Main.I, 51);
}

TEST_F(KeyboardFocusOnThePage, OnAStoryPageTheArrowsKeepTurningAndGoingBack) {
  startAt(39);
  // The two presses of right come to one row, 39 to 40, and the single left goes back to 39. The
  // null focus shows that the arrows turned pages instead of moving a ring.
  run("frames 120\nkey right\nkey right\nframes 2");
  EXPECT_EQ(session->state().Main.I, 40);
  EXPECT_TRUE(dump()["focus"].is_null());
  run("key left\nframes 2");
  EXPECT_EQ(session->state().Main.I, 39);
  EXPECT_TRUE(dump()["focus"].is_null());
}

TEST_F(KeyboardFocusOnThePage, InTheHistoryTheArrowsScrollAndMoveNoFocus) {
  startAt(39);
  run("frames 120\nkey space\nkey space\nframes 2\nkey l\nkey up\nkey down");
  EXPECT_TRUE(dump()["focus"].is_null());
}

// A panel opened over the focused button: the button cannot be reached, so the focus is dropped, and
// stays dropped once the panel is closed again.
struct CoveredCase {
  // The focus, open and close members are runner scripts; focusedButton is the object name the
  // dump must show once the focus script has run.
  const char* name;
  int row;  // of route MTR; 0: the title
  const char* focus;
  const char* focusedButton;
  const char* open;
  const char* close;
};

class FocusCovered : public KeyboardFocusOnThePage, public testing::WithParamInterface<CoveredCase> {};

TEST_P(FocusCovered, ByANewlyOpenedPanelIsDropped) {
  const CoveredCase& c = GetParam();
  // startAt() goes to the story scene, so the title needs options of its own.
  if (c.row == 0) {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.startScene = "Title";
    start(options);
    run("frames 60");
  } else {
    startAt(c.row);
    run("frames 120");
  }
  run(c.focus);
  // Stops the test here if the button was not focused, since the null checks below would then pass
  // without proving anything.
  ASSERT_EQ(dump()["focus"], c.focusedButton);
  run(c.open);
  EXPECT_TRUE(dump()["focus"].is_null()) << "the focus stayed under the panel";
  run(c.close);
  EXPECT_TRUE(dump()["focus"].is_null()) << "the focus came back with the panel closed";
}

// Each case opens and closes its panel with the same key, so the second press must undo the first
// for the last check to mean anything.
INSTANTIATE_TEST_SUITE_P(Cases, FocusCovered,
                         testing::Values(CoveredCase{"TheQuitQuestionOverTheTitle", 0, "key right\nkey right",
                                                     "MEK1Day", "key escape", "key escape"},
                                         CoveredCase{"TheHistoryOverAChoice", 50, "key down",
                                                     "SentakuTxt2MTR", "key l", "key l"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Buttons in tree order unlike their places; one off, one covered by a panel, one parked off the stage.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Low", "position": [0, -100], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "TopRight", "position": [200, 100], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "TopLeft", "position": [-200, 100], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "Off", "active": false, "position": [0, 300], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "Parked", "position": [0, 900], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "Under", "position": [0, -300], "size": [100, 40], "button": {"handler": "BTN.SakuyamiURL"}},
  {"name": "Cover", "position": [0, -300], "size": [300, 100], "image": {"blocksTaps": true}}]})";

TEST_F(KeyboardFocus, TheArrowsGoInReadingOrderRoundTheEndsPastWhatATapCannotReach) {
  testing_support::TempContent content;
  // Read from top to bottom and then left to right, the reachable buttons are TopLeft, TopRight
  // and Low. Off and Parked lie above them and Under lies below, so a ring that failed to skip one
  // of these would give other names in the steps below.
  content.scene("Start", kButtons);
  game::ProgramOptions options;
  options.contentDir = content.dir();
  start(options);
  run("frames 1");
  using nlohmann::json;
  // With no focus, the first down lands on the second button, as if TopLeft had been focused;
  // after Low the third press wraps round to TopLeft.
  EXPECT_EQ(focusAfterEach("down", 3), (std::vector<json>{"TopRight", "Low", "TopLeft"}));
  // From TopLeft, up wraps back to Low and then steps to TopRight, and the left below steps on to
  // TopLeft.
  EXPECT_EQ(focusAfterEach("up", 2), (std::vector<json>{"Low", "TopRight"}));
  EXPECT_EQ(focusAfterEach("left", 1), (std::vector<json>{"TopLeft"}));
}

}  // namespace
