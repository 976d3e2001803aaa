// Skip and auto-reading over story pages, and the place a day was left on, driven as a script drives
// them: hold ctrl, key tab, key a and the presses go through the same routing as the window.
#include "reading/reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "effects/sound.h"
#include "effects/typewriter.h"
#include "platform/game_object.h"
#include "platform/reading_store.h"
#include "platform/stage.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/reading_aids.h"
#include "runner/script_runner.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

constexpr int kSheet = 1;  // MTR
constexpr double kDt = 1.0 / 60.0;

// Rows 39 to 49 of MTR with a line each; `row` and `fields` make one of them special.
FixtureBook pages(int row = -1, const nlohmann::json& fields = {}) {
  FixtureBook book;
  for (int i = 39; i < 50; ++i) book.row(kSheet, i, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
  if (row >= 0) book.row(kSheet, row, fields);
  return book;
}

// Rows read in an earlier run, from `first` to `last`.
struct ReadBefore {
  int first = 0;
  int last = -1;
};

struct Reading {
  explicit Reading(const FixtureBook& book, ReadBefore read = {}) : story(book, "MainMTR") {
    story.state().Title.MTRInt = 1;
    story.state().Main.I = 40;
    for (int i = read.first; i <= read.last; ++i) store().markRead({kSheet, i});
    story.frames(1);
  }
  // Lines of a runner script, between frames as the runner runs them.
  void run(const std::string& script) {
    runner::ScriptRunner runner(story.session(), kDt, out);
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) runner.execute(line);
  }
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  reading::Reader& reader() { return story.session().program().reader(); }
  platform::ReadingStore& store() { return story.session().program().readingStore(); }
  void setPace(const reading::ReadingPace& pace) {
    reading::Preferences preferences = story.session().program().reading().preferences();
    preferences.pace = pace;
    story.session().program().reading().setPreferences(preferences);
  }
  int row() { return story.state().Main.I; }
  bool revealing() {
    auto* typewriter = platform::Stage(story.engine()).component<effects::Typewriter>("MainTextObj");
    return typewriter != nullptr && typewriter->isActiveAndEnabled();
  }
  // The rows shown, one by one, over `frames` frames; each must have been shown at most `most` seconds.
  std::vector<int> rowsTurned(int frames, double most) {
    double turnedAt = story.engine().elapsed();
    int shown = row();
    std::vector<int> rows;
    for (int frame = 0; frame < frames; ++frame) {
      story.frames(1, kDt);
      if (row() == shown) continue;
      const double now = story.engine().elapsed();
      EXPECT_LE(now - turnedAt, most + 1e-9) << "row " << shown << " took too long";
      turnedAt = now;
      shown = row();
      rows.push_back(shown);
    }
    return rows;
  }
  StorySession story;
  std::ostringstream out;
};

TEST(Skip, HeldCtrlTurnsEachReadPageQuicklyAndStopsAtTheFirstUnreadOne) {
  Reading r(pages(), {40, 45});
  r.run("hold ctrl");
  EXPECT_EQ(r.rowsTurned(240, 0.1), (std::vector<int>{41, 42, 43, 44, 45, 46}));
  EXPECT_EQ(r.story.text("MainTextObj"), "ページ46の文");
  EXPECT_EQ(r.dump()["skip"], true);  // still held, waiting on a page not read before
  // Row 46 is read now: a second pass would skip it.
  EXPECT_TRUE(r.store().isRead({kSheet, 46}));
  r.run("release ctrl");
  EXPECT_EQ(r.dump()["skip"], false);
}

TEST(Skip, GoesPastPagesNotReadBeforeWhenThePreferenceSaysAll) {
  Reading r(pages(47, {{"MainText", "選択肢"}, {"Sentaku1", "右"}, {"Sentaku2", "左"}}));
  reading::ReadingPace pace;
  pace.skipUnread = true;
  r.setPace(pace);
  r.run("hold ctrl");
  EXPECT_EQ(r.rowsTurned(240, 0.1), (std::vector<int>{41, 42, 43, 44, 45, 46, 47}));
  EXPECT_EQ(r.dump()["preferences"]["skipUnread"], true);
}

// Only Ctrl is held down, and Ctrl only held.
TEST(Skip, ScriptsHoldCtrlAndOnlyCtrl) {
  for (const char* line : {"hold tab", "release a", "key ctrl"}) {
    Reading r(pages());
    std::ostringstream err;
    runner::ScriptRunner runner(r.story.session(), kDt, r.out);
    std::istringstream script(std::string(line) + "\n");
    EXPECT_EQ(runner.run(script, err), runner::kScriptError) << line;
    EXPECT_NE(err.str().find("ctrl"), std::string::npos) << line << ": " << err.str();
    EXPECT_FALSE(r.reader().skipping()) << line;
  }
}

// Where skip, toggled by Tab, stops although every page is read.
struct Stop {
  const char* name;
  int row;
  nlohmann::json fields;
  const char* scene;  // where the game is once skip has stopped
};

class SkipStops : public testing::TestWithParam<Stop> {};

TEST_P(SkipStops, AtTheStoryPlacesThatWantThePlayer) {
  const Stop& stop = GetParam();
  Reading r(pages(stop.row, stop.fields), {39, 49});
  r.run("key tab");
  r.story.frames(120, kDt);
  EXPECT_EQ(r.story.engine().sceneName(), stop.scene);
  if (std::string(stop.scene) == "MainMTR") {
    EXPECT_EQ(r.row(), stop.row);
  }
  EXPECT_FALSE(r.reader().skipping());
}

INSTANTIATE_TEST_SUITE_P(
    Places, SkipStops,
    testing::Values(
        Stop{"Choice", 42, {{"MainText", "選択肢"}, {"Sentaku1", "右"}, {"Sentaku2", "左"}}, "MainMTR"},
        Stop{"ChoicePanelByCommand", 42, {{"Else", "SentakuMTR"}}, "MainMTR"},
        Stop{"TimedPage", 43, {{"ManageScene", "DelayDelayGo"}}, "MainMTR"},
        Stop{"Movie", 43, {{"ManageScene", "ED"}}, "MovieR"}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel opened over the page while skip is on: nothing turns under it, and skip goes off.
struct Panel {
  const char* name;
  const char* open;
};

class SkipUnderAPanel : public testing::TestWithParam<Panel> {};

TEST_P(SkipUnderAPanel, StopsAndLeavesThePageAsItIs) {
  Reading r(pages(), {39, 49});
  r.story.frames(30, kDt);
  r.run(std::string("key tab\n") + GetParam().open + "\nframes 60");
  EXPECT_EQ(r.row(), 40);
  EXPECT_EQ(r.dump()["skip"], false);
}

INSTANTIATE_TEST_SUITE_P(Panels, SkipUnderAPanel,
                         testing::Values(Panel{"Menu", "key escape"}, Panel{"History", "key l"},
                                         Panel{"Preferences", "press Reading.Preferences"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Auto, TurnsOnlyOnceTheVoiceLineHasEnded) {
  Reading r(pages(40, {{"MainText", "声のある文"}, {"Voice", 5}}));
  r.run("key a");
  const double delay = r.reader().pace().autoDelaySeconds + 5 * r.reader().pace().autoDelayPerLetterSeconds;
  // The reveal is long over and the delay passed many times: the voice still plays.
  r.story.frames(600, kDt);
  EXPECT_EQ(r.row(), 40);
  EXPECT_EQ(r.dump()["auto"], true);

  r.story.session().audio().endedClips.insert("Ma005");
  r.story.frames(1, kDt);  // the engine sees the line end
  const double ended = r.story.engine().elapsed();
  while (r.row() == 40 && r.story.engine().elapsed() - ended < 10) r.story.frames(1, kDt);
  EXPECT_EQ(r.row(), 41);
  EXPECT_NEAR(r.story.engine().elapsed() - ended, delay, 3 * kDt);
  EXPECT_TRUE(r.reader().autoReading());
}

// The wait after the reveal: the preference's delay, and a little more for each letter of the text.
struct AutoWait {
  const char* name;
  double delaySeconds;
  std::string text;
};

class AutoWaits : public testing::TestWithParam<AutoWait> {};

TEST_P(AutoWaits, AreThePreferencesDelayAndGrowWithTheText) {
  const AutoWait& wait = GetParam();
  Reading r(pages(40, {{"MainText", wait.text}}));
  reading::ReadingPace pace;
  pace.autoDelaySeconds = wait.delaySeconds;
  r.setPace(pace);
  r.run("key a");
  while (r.revealing() && r.story.engine().elapsed() < 30) r.story.frames(1, kDt);
  const double revealed = r.story.engine().elapsed();
  while (r.row() == 40 && r.story.engine().elapsed() - revealed < 30) r.story.frames(1, kDt);
  ASSERT_EQ(r.row(), 41);
  const auto letters = static_cast<double>(platform::utf8ToUtf16(wait.text)->size());
  EXPECT_NEAR(r.story.engine().elapsed() - revealed,
              wait.delaySeconds + pace.autoDelayPerLetterSeconds * letters, 3 * kDt);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, AutoWaits,
    testing::Values(AutoWait{"Short", 1.0, "短い"},
                    AutoWait{"Long", 1.0, "とても長い文がここに続いていて読むのに時間がかかる"},
                    AutoWait{"QuickPreference", 0.5, "短い"}, AutoWait{"SlowPreference", 3.0, "短い"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Auto, ReadsOnPastPagesNotReadBefore) {
  Reading r(pages());
  r.run("key a");
  r.story.frames(60 * 8, kDt);
  EXPECT_GT(r.row(), 42);
}

TEST(ModeTag, ShowsWhileSkipOrAutoIsOnOverAStoryPageOnly) {
  Reading r(pages());
  auto tag = [&]() -> std::string {
    nlohmann::json d = r.dump();
    const auto& on = d["on"];
    if (std::find(on.begin(), on.end(), std::string(reading::Reader::kModeTag)) == on.end()) return "";
    return d["texts"].value(std::string(reading::Reader::kModeTag), "?");
  };
  EXPECT_EQ(tag(), "");
  r.run("key a");
  EXPECT_EQ(tag(), "オート");
  r.run("hold ctrl");  // row 40 is not read: skip waits on it, but it is on
  EXPECT_EQ(tag(), "スキップ");
  r.run("release ctrl\nkey a");
  EXPECT_EQ(tag(), "");
  r.run("hold ctrl\nload Title\nframes 2");
  EXPECT_EQ(r.story.engine().sceneName(), "Title");
  EXPECT_EQ(tag(), "");
}

// How a day ends on the title: left from the menu, or finished by the story.
struct DayEnd {
  const char* name;
  FixtureBook book;
  const char* script;
};

class DayEnds : public testing::TestWithParam<DayEnd> {};

TEST_P(DayEnds, TakeThePlaceToComeBackTo) {
  Reading r(GetParam().book);
  r.run("key space\nkey space\nframes 2");  // the reveal whole, then row 41
  auto point = r.store().resumePoint();
  ASSERT_TRUE(point);
  bool atRow41 = false;
  for (const auto& [name, value] : *point) atRow41 = atRow41 || (name == "Main.I" && value == "41");
  EXPECT_TRUE(atRow41);

  r.run(GetParam().script);
  r.story.frames(180, kDt);
  ASSERT_EQ(r.story.engine().sceneName(), "Title");
  EXPECT_FALSE(r.store().resumePoint());
  EXPECT_FALSE(r.story.on(std::string(reading::Reader::kContinueButton)));
}

INSTANTIATE_TEST_SUITE_P(Ends, DayEnds,
                         testing::Values(DayEnd{"Left", pages(), "call BTN.TitleBack"},
                                         DayEnd{"Finished", pages(42, {{"Else", "Title"}}),
                                                "key space\nkey space\nframes 2\nkey space\nkey space"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResumePoint, DeleteAllTakesItAndThePagesRead) {
  Reading r(pages());
  r.run("key space\nkey space\nframes 2");
  const auto kept = r.store().resumePoint();
  ASSERT_TRUE(kept);
  ASSERT_TRUE(r.store().isRead({kSheet, 40}));
  // On the title with a place to come back to, as the next start finds it.
  r.run("load Title\nframes 2");
  r.store().setResumePoint(*kept);
  for (int tap = 0; tap < 20; ++tap) r.run("call BTN.KankeiDelete");
  r.story.frames(2, kDt);
  ASSERT_EQ(r.story.engine().sceneName(), "Title");
  EXPECT_FALSE(r.store().resumePoint());
  EXPECT_FALSE(r.store().isRead({kSheet, 40}));
  EXPECT_FALSE(r.store().isRead({kSheet, 41}));
  EXPECT_FALSE(r.story.on(std::string(reading::Reader::kContinueButton)));
}

// Row 40 starts the music that row 41 still plays.
FixtureBook musicPages() {
  return pages(41, {{"MainText", "背景の文"}, {"Haikei1", "bg05"}}).row(kSheet, 40, {{"BGM", 3}});
}

TEST(ResumePoint, ContinuingShowsThePageAsItWasEnteredWithItsMusic) {
  Reading r(musicPages());
  r.story.press("BTN.NextPage");
  r.story.press("BTN.NextPage");
  r.story.frames(30, kDt);
  ASSERT_EQ(r.row(), 41);
  const std::string text = r.story.text("MainTextObj");
  const bool background = r.story.on("Haikei05");
  const auto* music = effects::Sound::Instance(r.story.engine());
  ASSERT_NE(music, nullptr);
  const std::string musicName = music->gameObject().name();

  // The next run starts on the title with only what the store kept.
  auto kept = r.store().resumePoint();
  ASSERT_TRUE(kept);
  StorySession next(musicPages(), "Title");
  next.session().program().readingStore().setResumePoint(*kept);
  next.frames(2, kDt);
  ASSERT_TRUE(next.on(std::string(reading::Reader::kContinueButton)));
  next.press("Reading.Tsuzuki");
  next.frames(30, kDt);
  EXPECT_EQ(next.engine().sceneName(), "MainMTR");
  EXPECT_EQ(next.state().Main.I, 41);
  EXPECT_EQ(next.text("MainTextObj"), text);
  EXPECT_EQ(next.on("Haikei05"), background);
  const auto* resumed = effects::Sound::Instance(next.engine());
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->gameObject().name(), musicName);
}

}  // namespace
