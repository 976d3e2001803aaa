// つづきから against what the next start has: the music as the page had it, a place the book no longer
// has, and a place the store gives only after the title is up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "platform/reading_store.h"
#include "reading/reader.h"
#include "runner/script_runner.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

constexpr int kSheet = 1;  // MTR
constexpr double kDt = 1.0 / 60.0;
const std::string kContinue(reading::Reader::kContinueButton);

// Rows 39 to 49 of MTR; row 40 starts BGM03 and row 41 fades it out.
FixtureBook book() {
  FixtureBook pages;
  for (int i = 39; i < 50; ++i) pages.row(kSheet, i, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
  pages.row(kSheet, 40, {{"MainText", "始まりの文"}, {"BGM", 3}});
  pages.row(kSheet, 41, {{"MainText", "消える音の文"}, {"BFade", "E"}});
  return pages;
}

json dump(StorySession& story) {
  std::ostringstream out;
  runner::ScriptRunner(story.session(), kDt, out).execute("dump");
  return json::parse(out.str());
}

void run(StorySession& story, const std::string& script) {
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), kDt, ignored);
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) runner.execute(line);
}

platform::ReadingStore& store(StorySession& story) {
  return story.session().program().readingStore();
}

struct MusicCase {
  const char* name;
  const char* script;  // from the title to the page left
};

class ResumedMusic : public testing::TestWithParam<MusicCase> {};

TEST_P(ResumedMusic, PlaysAsThePageHadIt) {
  StorySession day(book(), "Title");
  day.frames(2, kDt);
  run(day, GetParam().script);
  const json left = dump(day);
  ASSERT_EQ(left["scene"], "MainMTR") << left.dump();
  ASSERT_FALSE(left["bgm"]["instance"].is_null()) << left.dump();
  const auto kept = store(day).resumePoint();
  ASSERT_TRUE(kept);

  StorySession next(book(), "Title");
  store(next).setResumePoint(*kept);
  next.frames(2, kDt);
  ASSERT_TRUE(next.on(kContinue));
  next.press("Reading.Tsuzuki");
  next.frames(30, kDt);
  const json back = dump(next);
  EXPECT_EQ(back["state"]["Main.I"], left["state"]["Main.I"]);
  EXPECT_EQ(back["bgm"], left["bgm"]);
}

INSTANTIATE_TEST_SUITE_P(
    Music, ResumedMusic,
    testing::Values(
        // The title's own music carried onto a page, as the developer's jump does.
        MusicCase{"TheTitlesOwn",
                  "set Main.RootInt 1\nset Main.I 44\ncall BTN.GoMain\nframes 5\nset Main.I 45\n"
                  "call BTN.GoMain\nframes 5"},
        // The book's, faded out on row 41 before row 42 was entered.
        MusicCase{"TheBooksFadedOut",
                  "set Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\n"
                  "call BTN.NextPage\nframes 150\ncall BTN.NextPage\nframes 5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  const char* route;
  const char* row;
  const char* volume;
};

class PlaceNotInTheBook : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceNotInTheBook, IsForgottenWithALogLineAndNotOffered) {
  StorySession next(book(), "Title");
  store(next).setResumePoint({{"Main.I", GetParam().row},
                              {"Main.RootInt", GetParam().route},
                              {"Title.AYMInt", "0"},
                              {"Title.GRDInt", "0"},
                              {"Title.MEKInt", "0"},
                              {"Title.MHMInt", "0"},
                              {"Title.MTRInt", "1"},
                              {"Title.NNNInt", "0"},
                              {"Title.ProBool", "false"},
                              {"Title.TEAInt", "0"},
                              {"Title.YKMInt", "0"},
                              {"music", "BGM03"},
                              {"music.volume", GetParam().volume}});
  next.frames(2, kDt);
  const json title = dump(next);
  EXPECT_FALSE(next.on(kContinue));
  EXPECT_FALSE(store(next).resumePoint());
  EXPECT_NE(title["log"].dump().find("reading: the place to come back to is forgotten: "), std::string::npos)
      << title["log"].dump();
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceNotInTheBook,
                         testing::Values(PlaceCase{"RowPastTheSheet", "1", "100000", "1"},
                                         PlaceCase{"RowBeforeTheSheet", "1", "-1", "1"},
                                         PlaceCase{"RouteThereIsNot", "99", "3", "1"},
                                         PlaceCase{"RowThatIsText", "1", "forty", "1"},
                                         PlaceCase{"VolumeThatIsText", "1", "41", "loud"},
                                         PlaceCase{"VolumeAboveFull", "1", "41", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that could not be read as the title came up (another program held its lock) has the place
// a moment later: the title offers it then.
TEST(ResumeOffer, ComesOnceTheStoreHasThePlace) {
  StorySession day(book(), "Title");
  day.frames(2, kDt);
  run(day, "set Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\nframes 2");
  const auto kept = store(day).resumePoint();
  ASSERT_TRUE(kept);

  StorySession next(book(), "Title");
  next.frames(2, kDt);
  ASSERT_FALSE(next.on(kContinue));
  store(next).setResumePoint(*kept);
  next.frames(1, kDt);
  EXPECT_TRUE(next.on(kContinue));
}

}  // namespace
