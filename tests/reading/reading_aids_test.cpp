// The habitual controls, the history and the preferences, driven as a script drives them: keys, the
// wheel and presses through the same routing as the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "effects/typewriter.h"
#include "platform/headless/headless_font_metrics.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/image.h"
#include "platform/screen_mode.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/reading_aids.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/param_names.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::FixtureBook;
using testing_support::TempDir;

// A stretch of route MTR: rows 39 to 41 in a row, a choice at 50 whose second option goes one row on,
// and a jump of three rows from 60.
FixtureBook readingBook() {
  // The rows left out between the groups matter: 41, 51 and 63 each end a stretch, and `Jump3` on
  // row 60 lands on 63, so 61 and 62 need no text.
  return FixtureBook()
      .row(1, 39, {{"MainText", "一"}})
      .row(1, 40, {{"MainText", "二"}})
      .row(1, 41, {{"MainText", "三"}})
      .row(1, 50, {{"MainText", "選択肢"}, {"Sentaku1", "はい"}, {"Sentaku2", "いいえ"}})
      .row(1, 51, {{"MainText", "選んだあと"}})
      .row(1, 60, {{"MainText", "跳ぶ"}, {"ManageScene", "Jump3"}})
      .row(1, 63, {{"MainText", "跳んだ先"}});
}

// Drives one headless session per test by script lines and then reads the state, the scene and the
// dump. A test calls `start` before anything else, because `session` is empty until then and the
// helpers dereference it.
class Reading : public testing::Test {
 protected:
  // Declared before `session`, so it is destroyed after it: the directory with the book and the
  // preferences outlives the program that uses them.
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out;

  // May be called again within a test: the directory stays the same, so a second session finds the
  // `preferences.json` that the first one left.
  void start(int row, const FixtureBook& book = readingBook()) {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = book.write(dir.path());
    options.preferences = dir.path() / "preferences.json";
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    // The route and the row are set after the session is built but before its first frame, so that
    // this frame already works with the wanted row.
    state().Title.MTRInt = 1;
    state().Main.I = row;
    run("frames 1");
  }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  // A finished page: the first press shows the text whole, the second turns it.
  void turnPage() { run("key space\nkey space\nframes 1"); }

  // `out` collects what every script of the test prints. It is emptied first, since anything
  // printed earlier would stand before the JSON and make the parse fail.
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  state::ProcessState& state() { return session->state(); }
  reading::ReadingAids& aids() { return session->program().reading(); }
  // Looks in the current scene first and then through the engine. A name found in neither place
  // gives false, just as an inactive object does.
  bool on(const std::string& name) {
    auto* o = session->engine().scene()->findAny(name);
    if (o == nullptr) o = session->engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // The object must exist in the current scene, as the result of the lookup is dereferenced
  // unchecked.
  platform::Vec2 position(const std::string& name) {
    return session->engine().scene()->findAny(name)->rect.position;
  }
  // The pages in the order the history holds them, oldest first, turned into UTF-8 so that they
  // compare with plain string literals.
  std::vector<std::string> historyTexts() {
    std::vector<std::string> texts;
    for (const auto& page : aids().history().pages()) texts.push_back(platform::utf16ToUtf8(page.text));
    return texts;
  }
};

TEST_F(Reading, EscapeOnAStoryPageOpensTheMenuInsteadOfQuittingAndAgainClosesIt) {
  start(40);
  // One runner takes all the presses, because the request to quit is asked of the runner itself
  // and not of the session.
  runner::ScriptRunner runner(*session, 1.0 / 60.0, out);
  runner.execute("key escape");
  EXPECT_FALSE(runner.quitRequested());
  // The menu is opened and closed by moving it: at (0, 0) it is over the page, at (0, 900) it is
  // put away. Its position is therefore checked, not whether it is active.
  EXPECT_EQ(position("MenuPanel"), (platform::Vec2{0, 0}));
  runner.execute("key escape");
  EXPECT_EQ(position("MenuPanel"), (platform::Vec2{0, 900}));
  EXPECT_EQ(state().Main.I, 40);
}

TEST_F(Reading, EscapeOnTheTitleAsksBeforeQuitting) {
  start(40);
  run("load Title\nframes 2");
  runner::ScriptRunner runner(*session, 1.0 / 60.0, out);
  runner.execute("key escape");
  EXPECT_FALSE(runner.quitRequested());
  EXPECT_TRUE(on("QuitQuestion"));
  runner.execute("key escape");  // no
  EXPECT_FALSE(on("QuitQuestion"));
  // The second escape answered no and closed the question, so it has to be put up again before
  // `Reading.Quit` can be pressed.
  runner.execute("key escape");
  runner.execute("press Reading.Quit");
  EXPECT_TRUE(runner.quitRequested());
}

struct BackCase {
  // Becomes part of the test's name, so it has to be unique and made of ASCII letters, digits and
  // underscores.
  const char* what;
  int start;
  const char* toReach;  // presses from the start page to the page the wheel is tried on
  int expectedRow;      // after one step of the wheel up
  // True where there is no page to step back to: the wheel then leaves the row alone and opens the
  // history instead.
  bool historyOpens;
};

class WheelBack : public Reading, public testing::WithParamInterface<BackCase> {};

// In the first case the presses lead from row 39 to 40 and the wheel returns to 39 with the
// history closed. After the jump from 60 to 63 the wheel stays on 63 and opens the history,
// because the row before it was not the page just read.
TEST_P(WheelBack, GoesBackOnlyToThePageReadJustBefore) {
  const BackCase& c = GetParam();
  start(c.start);
  run(c.toReach);
  // Kept for the failure message, which would otherwise not tell where the wheel was turned.
  const int before = state().Main.I;
  run("wheel 1\nframes 1");
  EXPECT_EQ(state().Main.I, c.expectedRow) << "from row " << before;
  EXPECT_EQ(on("HistoryPanel"), c.historyOpens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelBack,
    testing::Values(BackCase{"AfterAPageTurn", 39, "key space\nkey space\nframes 1", 39, false},
                    BackCase{"OnASheetsFirstRow", 0, "", 0, true},
                    BackCase{"OnTheFirstPageAfterAChoice", 50, "press BTN.Sentaku2\nframes 1", 51, true},
                    BackCase{"AfterAJumpOfThreeRows", 60, "key space\nkey space\nframes 1", 63, true},
                    BackCase{"OnTheFirstPageRead", 40, "", 40, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Page up takes row 40 back to 39. Left is then pressed with no earlier page to go to, which is
// the situation where the wheel would open the history, so the check on the panel counts there.
TEST_F(Reading, PageUpAndLeftGoBackAsTheWheelDoesButNeverOpenTheHistory) {
  start(39);
  turnPage();
  run("key pageup\nframes 1");
  EXPECT_EQ(state().Main.I, 39);
  run("key left\nframes 1");
  EXPECT_EQ(state().Main.I, 39);
  EXPECT_FALSE(on("HistoryPanel"));
}

TEST_F(Reading, TheHistoryHoldsExactlyThePagesShownAlsoAfterAStepBack) {
  start(39);
  turnPage();
  turnPage();
  EXPECT_THAT(historyTexts(), ElementsAre("一", "二", "三"));
  // Stepping back from row 41 takes its page off the history. Turning forward again adds it once
  // more, so the list ends as three pages and not four.
  run("wheel 1\nframes 1");
  EXPECT_EQ(state().Main.I, 40);
  EXPECT_THAT(historyTexts(), ElementsAre("一", "二"));
  turnPage();
  EXPECT_THAT(historyTexts(), ElementsAre("一", "二", "三"));

  // Taken before the panel opens and compared after it closes, to show that the inputs in between
  // changed neither the row nor the two route values.
  const nlohmann::json beforeReading = {state().Main.I, state().Main.RootInt, state().Title.MTRInt};
  run("key l\nframes 2");
  EXPECT_TRUE(on("HistoryPanel"));
  auto line = [&](int n) {
    return session->engine()
        .find("HistoryLine" + std::to_string(n))
        ->getComponent<platform::TextLabel>()
        ->text;
  };
  EXPECT_EQ(line(1), u"一");
  EXPECT_EQ(line(3), u"三");
  EXPECT_EQ(line(4), u"");
  // Reading it is no input to the story: the page keys and the wheel stay on the panel.
  run("key space\nwheel 1\nwheel -1\nframes 1\nkey escape\nframes 1");
  EXPECT_FALSE(on("HistoryPanel"));
  EXPECT_EQ(beforeReading, (nlohmann::json{state().Main.I, state().Main.RootInt, state().Title.MTRInt}));
  // Still three pages: had the wheel reached the story under the panel, a step back would have
  // taken one off.
  EXPECT_EQ(dump().at("history"), 3);
}

TEST_F(Reading, HKeyHidesTheTextBoxUntilTheNextInputWhichDoesNothingElse) {
  start(40);
  // Hiding moves the box and does not deactivate it, so its place is noted first and compared
  // later.
  const platform::Vec2 box = position("TextGamen");
  run("key h");
  EXPECT_NE(position("TextGamen"), box);
  run("key space\nframes 1");
  EXPECT_EQ(position("TextGamen"), box);
  EXPECT_EQ(state().Main.I, 40);
  auto* typewriter = session->engine().scene()->findAny("MainTextObj")->getComponent<effects::Typewriter>();
  EXPECT_TRUE(typewriter->isActiveAndEnabled()) << "the press that showed the box must not complete the text";
}

// On a page written out, where any of these would turn it: the one that shows the box does only that.
class ShowingTheTextBox : public Reading, public testing::WithParamInterface<const char*> {};

TEST_P(ShowingTheTextBox, OnlyBringsTheBoxBackAndNeverTurnsThePage) {
  start(40);
  run("key space\nframes 1");  // the page whole
  const platform::Vec2 box = position("TextGamen");
  run("key h");
  // Stops the test here if the box did not move, since the later check that it is back in place
  // would then hold without proving anything.
  ASSERT_NE(position("TextGamen"), box);
  run(std::string(GetParam()) + "\nframes 2");
  EXPECT_EQ(position("TextGamen"), box);
  EXPECT_EQ(state().Main.I, 40);
  run("key space\nframes 1");
  EXPECT_EQ(state().Main.I, 41) << "the next input turns the page again";
}

// The script lines contain spaces and minus signs, which gtest does not accept in test names, so
// the names are derived from them by a helper.
INSTANTIATE_TEST_SUITE_P(AfterH, ShowingTheTextBox,
                         testing::Values("key space", "key enter", "key right", "key pagedown", "tap 0 -330",
                                         "tap 0 100", "wheel -1"),
                         [](const auto& info) { return testing_support::paramName(info.param); });

TEST_F(Reading, PreferencesApplyAtOnceAndSurviveARestart) {
  start(39);
  run("key escape\npress Reading.Preferences\npress Reading.TextSpeed\npress Reading.TextSpeed\n"
      "press Reading.MusicDown\npress Reading.MusicDown\npress Reading.SkipMode\n"
      "press Reading.ClosePreferences\nkey escape");
  EXPECT_EQ(aids().preferences().textSpeed, reading::TextSpeed::Instant);
  EXPECT_EQ(aids().preferences().musicVolume, 80);
  EXPECT_TRUE(aids().preferences().pace.skipUnread);
  // Instant text: the next page is shown whole, and one press turns it.
  run("key space\nkey space\nframes 1");
  // Row 39 was opened before the speed was changed and is given two presses. Row 40 is the first
  // page opened with instant text, so the single press that follows must be enough to reach 41.
  EXPECT_EQ(state().Main.I, 40);
  run("key space\nframes 1");
  EXPECT_EQ(state().Main.I, 41);

  // The old session has to be gone before `start` builds the next one. Without this, `make_unique`
  // would construct the new program, which reads the preferences, while the old one was still
  // alive.
  session.reset();
  start(39);
  EXPECT_EQ(aids().preferences().textSpeed, reading::TextSpeed::Instant);
  EXPECT_EQ(aids().preferences().musicVolume, 80);
  EXPECT_EQ(dump().at("preferences").at("musicVolume"), 80);
}

TEST_F(Reading, ADamagedPreferencesFileIsMovedAsideAndTheDefaultsAreUsed) {
  // The JSON breaks off after the comma, so it cannot be parsed at all. The temporary stream
  // closes at the end of the statement, which puts the text on disk before `start` reads it.
  std::ofstream(dir.path() / "preferences.json") << R"({"textSpeed": "warp", )";
  start(39);
  EXPECT_EQ(reading::toJson(aids().preferences()), reading::toJson(reading::Preferences()));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.json.damaged"));
  // The file is renamed, not copied, which leaves the usual name free.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json"));
  EXPECT_THAT(testing::PrintToString(session->log().lines()), HasSubstr("is damaged"));
}

TEST(PreferencesJson, AValueOutsideWhatTheGameWritesIsRefused) {
  for (const char* text : {R"({"musicVolume": 101})", R"({"textSpeed": "warp"})", R"({"fullScreen": 1})",
                           R"({"autoDelaySeconds": -1})", R"({"skipPageSeconds": 2})", R"([])"})
    EXPECT_THROW(reading::fromJson(nlohmann::json::parse(text)), std::invalid_argument) << text;
  // An object with a single key is accepted, so a file need not name every preference.
  EXPECT_EQ(reading::fromJson(nlohmann::json::parse(R"({"voiceVolume": 30})")).voiceVolume, 30);
  // The key lies at the top level of the JSON although the field belongs to `pace`. A value of 0.2
  // is accepted where 2 was refused above.
  EXPECT_EQ(reading::fromJson(nlohmann::json::parse(R"({"skipPageSeconds": 0.2})")).pace.skipPageSeconds,
            0.2);
}

// 文字の大きさ steps 100, 125, 150 and round; the two switches turn on and off. Each is written only while
// it differs from its default, so that the file and the dump of a player who never set them stay the same.
TEST_F(Reading, DisplayPreferencesStepAndAreKeptOnlyWhileSet) {
  start(39);
  const nlohmann::json before = dump().at("preferences");
  // Two presses take the size from 100 over 125 to 150. The panel is left open, so the presses
  // further down reach its buttons directly, and the third one on the size wraps round to 100.
  run("key escape\npress Reading.Preferences\npress Reading.TextSize\npress Reading.TextSize\n"
      "press Reading.ReducedMotion\npress Reading.HighContrast");
  EXPECT_EQ(aids().preferences().textSize, 150);
  EXPECT_EQ(session->engine().find("PreferencesTextSize")->getComponent<platform::TextLabel>()->text,
            u"150 %");
  const nlohmann::json set = dump().at("preferences");
  EXPECT_EQ(set.at("textSize"), 150);
  EXPECT_EQ(set.at("reducedMotion"), true);
  EXPECT_EQ(set.at("highContrast"), true);
  // High contrast: the renderer is told, and the text box's sheet is drawn opaque; its tint is the story's.
  EXPECT_TRUE(session->engine().highContrast());
  auto* backing = session->engine().scene()->findAny("TextHaikei")->getComponent<platform::Image>();
  // High contrast sets a separate opacity for drawing and leaves the tint's alpha below 1.
  // Switching it off therefore clears the override, and the story's own value applies again.
  EXPECT_EQ(backing->shownOpacity, 1.0f);
  EXPECT_LT(backing->tint.a, 1.0f);
  run("press Reading.TextSize\npress Reading.ReducedMotion\npress Reading.HighContrast");
  EXPECT_EQ(aids().preferences().textSize, 100);
  EXPECT_FALSE(session->engine().highContrast());
  EXPECT_FALSE(backing->shownOpacity.has_value());
  EXPECT_EQ(dump().at("preferences"), before);
  // The equality above would also hold if the defaults were always written out, so the absence of
  // the keys is checked separately.
  EXPECT_FALSE(before.contains("textSize") || before.contains("reducedMotion") ||
               before.contains("highContrast"));
}

TEST(PreferencesJson, TextSizeIsOneOfTheSizesOffered) {
  // 120 lies between two offered sizes, and "150" is an offered size but given as a string. The
  // switches take JSON booleans, so neither 1 nor "yes" will do.
  for (const char* text : {R"({"textSize": 120})", R"({"textSize": "150"})", R"({"reducedMotion": 1})",
                           R"({"highContrast": "yes"})"})
    EXPECT_THROW(reading::fromJson(nlohmann::json::parse(text)), std::invalid_argument) << text;
  EXPECT_EQ(reading::fromJson(nlohmann::json::parse(R"({"textSize": 125})")).textSize, 125);
}

// A window's full screen, switched by F11 outside the game's own controls.
class Screen final : public platform::ScreenMode {
 public:
  bool fullScreen() const override { return on; }
  void setFullScreen(bool full) override { on = full; }
  // Public so that the test can change it without going through `setFullScreen`, as the window
  // does when the game is not asked.
  bool on = false;
};

TEST(ReadingScreenMode, FullScreenSwitchedInTheWindowIsWhatThePreferencesSayAndKeep) {
  TempDir dir;
  platform::headless::RecordingLog log;
  platform::headless::RecordingServices services(log);
  platform::headless::RecordingAudio audio;
  platform::headless::HeadlessFontMetrics fonts;
  Screen screen;
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = readingBook().write(dir.path());
  options.preferences = dir.path() / "preferences.json";
  options.startScene = "MainMTR";
  {
    // Built on a backend put together by hand, so that `screen` can be handed in. The backend's
    // objects are declared outside both blocks and outlive the two programs that use them.
    game::Program program(options, game::Backend{log, services, audio, fonts, nullptr, &screen});
    screen.on = true;  // F11
    program.reading().openPreferences();
    EXPECT_TRUE(program.reading().preferences().fullScreen);  // the panel shows what the window is
    program.reading().closePreferences();
    screen.on = false;  // F11 again, and the game is closed
    // The preferences last said full screen, when the panel was open. Closing has to take the
    // window's present state, false, or the next run would start in full screen.
    program.reading().closing();
  }
  {
    // Set to the opposite of what was kept, so that the false found after construction can only
    // come from the new program applying its preferences.
    screen.on = true;
    game::Program program(options, game::Backend{log, services, audio, fonts, nullptr, &screen});
    EXPECT_FALSE(screen.on);  // as it was left
    EXPECT_FALSE(program.reading().preferences().fullScreen);
  }
}

}  // namespace
