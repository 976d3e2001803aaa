// Skip and auto-reading over story pages, and the place a day was left on.
#include "reading/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/sound.h"
#include "platform/game_object.h"
#include "platform/reading_store.h"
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

struct Reading {
  explicit Reading(const FixtureBook& book, int firstRow = 40) : story(book, "MainMTR") {
    story.state().Title.MTRInt = 1;
    story.state().Main.I = firstRow;
    story.frames(1);
  }
  reading::Reader& reader() { return story.session().program().reader(); }
  platform::ReadingStore& store() { return story.session().program().readingStore(); }
  int row() { return story.state().Main.I; }
  void markRead(int first, int last) {
    for (int i = first; i <= last; ++i) store().markRead({kSheet, i});
  }
  StorySession story;
};

TEST(Skip, HeldCtrlTurnsEachReadPageQuicklyAndStopsAtTheFirstUnreadOne) {
  Reading r(pages());
  r.markRead(40, 45);
  r.reader().holdSkip(true);
  double turnedAt = r.story.engine().elapsed();
  int shown = r.row();
  std::vector<int> rows;
  for (int frame = 0; frame < 240; ++frame) {
    r.story.frames(1, kDt);
    if (r.row() == shown) continue;
    const double now = r.story.engine().elapsed();
    EXPECT_LE(now - turnedAt, 0.1 + 1e-9) << "row " << shown << " took too long";
    turnedAt = now;
    shown = r.row();
    rows.push_back(shown);
  }
  EXPECT_EQ(rows, (std::vector<int>{41, 42, 43, 44, 45, 46}));
  EXPECT_EQ(r.story.text("MainTextObj"), "ページ46の文");
  EXPECT_TRUE(r.reader().skipping());  // still held, waiting on a page not read before
  // Row 46 is read now: a second pass skips it.
  EXPECT_TRUE(r.store().isRead({kSheet, 46}));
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
  Reading r(pages(stop.row, stop.fields));
  r.markRead(39, 49);
  r.reader().toggleSkip();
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

TEST(Auto, TurnsOnlyOnceTheVoiceLineHasEnded) {
  Reading r(pages(40, {{"MainText", "声のある文"}, {"Voice", 5}}));
  r.reader().toggleAuto();
  const double delay = r.reader().pace().autoDelaySeconds + 5 * r.reader().pace().autoDelayPerLetterSeconds;
  // The reveal is long over and the delay passed many times: the voice still plays.
  r.story.frames(600, kDt);
  EXPECT_EQ(r.row(), 40);
  EXPECT_TRUE(r.reader().autoReading());

  r.story.session().audio().endedClips.insert("Ma005");
  r.story.frames(1, kDt);  // the engine sees the line end
  const double ended = r.story.engine().elapsed();
  while (r.row() == 40 && r.story.engine().elapsed() - ended < 10) r.story.frames(1, kDt);
  EXPECT_EQ(r.row(), 41);
  EXPECT_NEAR(r.story.engine().elapsed() - ended, delay, 3 * kDt);
  EXPECT_TRUE(r.reader().autoReading());
}

TEST(Auto, ReadsOnPastPagesNotReadBefore) {
  Reading r(pages());
  r.reader().toggleAuto();
  r.story.frames(60 * 8, kDt);
  EXPECT_GT(r.row(), 42);
}

TEST(ResumePoint, IsThePageEnteredAndGoesWhenTheDayIsLeftForTheTitle) {
  Reading r(pages());
  r.story.press("BTN.NextPage");  // the reveal whole
  r.story.press("BTN.NextPage");  // row 41
  r.story.frames(2, kDt);
  auto point = r.store().resumePoint();
  ASSERT_TRUE(point);
  bool atRow41 = false;
  for (const auto& [name, value] : *point) atRow41 = atRow41 || (name == "Main.I" && value == "41");
  EXPECT_TRUE(atRow41);

  r.story.engine().loadScene("Title");
  r.story.frames(2, kDt);
  EXPECT_FALSE(r.store().resumePoint());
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
