// The reader's text size on the story pages: the text and the choices are drawn larger, the page's box
// grows upward from its lower edge so its text still fits, the quick menu stays on that edge, and at
// 100 % nothing is touched.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/drawn_objects.h"
#include "platform/headless/stage_layout.h"
#include "platform/text_label.h"
#include "runner/headless_session.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FixtureBook;
using testing_support::TempDir;

// Draws the same story page at 100 % and at 150 % and compares fonts and rectangles, once with the
// size read from the preferences at start and once with it changed from the menu. `start` builds a
// session on the page, `run` drives it with script lines, and `drawn` and `fontOf` read the
// result. A test measures at 100 % first and holds those numbers against the later ones, so the
// expectations are ratios and shared edges more than fixed coordinates.
class TextSizeTest : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  platform::DrawnObjects layout;

  void start(const std::string& preferences) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the session below is built.
    if (!preferences.empty()) std::ofstream(dir.path() / "preferences.json") << preferences;
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book =
        FixtureBook().row(1, 39, {{"MainText", "一"}}).row(1, 40, {{"MainText", "二"}}).write(dir.path());
    options.preferences = dir.path() / "preferences.json";
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    session->state().Title.MTRInt = 1;
    session->state().Main.I = 39;
    run("frames 2");
  }
  void run(const std::string& script) {
    std::ostringstream out;
    testing_support::runScript(*session, script, out);
  }
  platform::GameObject& object(const std::string& name) {
    platform::GameObject* o = session->engine().scene()->findAny(name);
    if (o == nullptr) o = session->engine().find(name);
    if (o == nullptr) throw std::runtime_error("no " + name);
    return *o;
  }
  // Lays the stage out afresh on each call, so it sees what the last `run` changed. The rectangle
  // is returned by value and stays valid when `start` replaces the session.
  platform::CanvasRect drawn(const std::string& name) {
    platform::headless::layOutStage(session->engine(), layout);
    auto area = layout.areaOf(object(name));
    if (!area) throw std::runtime_error(name + " is not drawn");
    return *area;
  }
  float fontOf(const std::string& name) { return object(name).getComponent<platform::TextLabel>()->fontSize; }
  // y grows upward: a centre at 100 with a height of 40 has its lower edge at 80.
  static float bottom(const platform::CanvasRect& r) { return r.centre.y - r.size.y / 2; }
};

TEST_F(TextSizeTest, At150TheBoxGrowsUpwardAndTheQuickMenuKeepsToItsLowerEdge) {
  start("");
  const auto box = drawn("TextGamen"), text = drawn("MainTextObj"), quick = drawn("QuickBack");
  const float page = fontOf("MainTextObj"), choice = fontOf("SentakuTxt1MTR");

  start(R"({"textSize": 150})");
  const auto grownBox = drawn("TextGamen"), grownText = drawn("MainTextObj"), grownQuick = drawn("QuickBack");
  EXPECT_FLOAT_EQ(fontOf("MainTextObj"), page * 1.5f);
  EXPECT_FLOAT_EQ(fontOf("SentakuTxt1MTR"), choice * 1.5f);
  // 1.5 × 1.5 = 2.25: lines are 1.5 times as tall, and at an unchanged width the larger letters
  // need 1.5 times as many of them.
  EXPECT_FLOAT_EQ(grownText.size.y, text.size.y * 2.25f);
  EXPECT_FLOAT_EQ(grownText.size.x, text.size.x);
  EXPECT_FLOAT_EQ(bottom(grownBox), bottom(box));
  EXPECT_FLOAT_EQ(bottom(grownText), bottom(text));
  EXPECT_GT(grownBox.size.y, box.size.y);
  EXPECT_FLOAT_EQ(grownQuick.centre.y, quick.centre.y);
  EXPECT_FLOAT_EQ(grownQuick.centre.x, quick.centre.x);
  EXPECT_FLOAT_EQ(drawn("TextHaikei").size.y, grownBox.size.y);
}

TEST_F(TextSizeTest, ChangedOnThePageItTakesEffectAtOnceAndBackAt100AllIsAsAuthored) {
  start("");
  const auto box = drawn("TextGamen"), quick = drawn("QuickBack");
  const float page = fontOf("MainTextObj");
  // Two presses lead from 100 % to 150 %; the third, further down, comes round to 100 % again.
  run("key escape\npress Reading.Preferences\npress Reading.TextSize\npress Reading.TextSize\nframes 1");
  EXPECT_FLOAT_EQ(fontOf("MainTextObj"), page * 1.5f);
  EXPECT_FLOAT_EQ(fontOf("PreferencesTextSizeLabel"), 34 * 1.5f);
  EXPECT_FLOAT_EQ(bottom(drawn("TextGamen")), bottom(box));
  EXPECT_FLOAT_EQ(drawn("QuickBack").centre.y, quick.centre.y);
  run("press Reading.TextSize\nframes 1");
  EXPECT_FLOAT_EQ(fontOf("MainTextObj"), page);
  EXPECT_FLOAT_EQ(drawn("TextGamen").size.y, box.size.y);
  EXPECT_FLOAT_EQ(drawn("TextGamen").centre.y, box.centre.y);
  EXPECT_FLOAT_EQ(fontOf("PreferencesTextSizeLabel"), 34);
}

}  // namespace
