// Reading aloud (V) over story pages and screens of buttons, on the recording speech of the headless
// backend, driven as a script drives it: key v, key a, and the dump's speech.
#include "reading/self_voicing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/button_label.h"
#include "platform/engine.h"
#include "platform/utf.h"
#include "reading/preferences.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

constexpr int kSheet = 1;  // MTR
constexpr double kDt = 1.0 / 60.0;

// Used both to write the book and to state what should be read, so the two can't drift apart.
std::string pageText(int row) {
  return "ページ" + std::to_string(row) + "の文";
}

// Rows 39 to 49 of MTR with a line each; `row` and `fields` make one of them special.
FixtureBook pages(int row = -1, const json& fields = {}) {
  FixtureBook book;
  for (int i = 39; i < 50; ++i) book.row(kSheet, i, {{"MainText", pageText(i)}});
  // Comes after the loop, so the special fields are written last on a row that already has its
  // plain line. A negative row leaves all the pages plain.
  if (row >= 0) book.row(kSheet, row, fields);
  return book;
}

// A story session set on row 40 of the sheet. The chapter and row are set before the first frame,
// so that frame already enters the page.
struct Voicing {
  explicit Voicing(const FixtureBook& book, const std::string& scene = "MainMTR") : story(book, scene) {
    story.state().Title.MTRInt = 1;
    story.state().Main.I = 40;
    story.frames(1);
  }
  void run(const std::string& script) { testing_support::runScript(story.session(), script, out); }
  // Clears the earlier output first, so that only this dump is parsed. Taking a dump also uses up
  // the speech and log lines gathered since the one before; the tests call it without looking at
  // the result to drop what came earlier.
  json dump() {
    out.str("");
    run("dump");
    return json::parse(out.str());
  }
  // Changes one field of the current preferences and hands the whole set back, so the others keep
  // their values.
  void setPreferences(bool speechWithVoice) {
    reading::Preferences preferences = story.session().program().reading().preferences();
    preferences.speechWithVoice = speechWithVoice;
    story.session().program().reading().setPreferences(preferences);
  }
  int row() { return story.state().Main.I; }
  StorySession story;
  std::ostringstream out;
};

TEST(SelfVoicing, VReadsEachPageAsItIsShownAndTheDumpSaysWhatWasAsked) {
  Voicing v(pages());
  // Off until asked: the dump is as it always was.
  v.story.frames(30, kDt);
  json before = v.dump();
  EXPECT_FALSE(before.contains("speech"));
  EXPECT_FALSE(before["preferences"].contains("selfVoicing"));

  v.run("key v");
  json on = v.dump();
  // The page had been showing for 30 frames before V was pressed, and is still read, once.
  EXPECT_EQ(on["speech"], json::array({pageText(40)}));
  EXPECT_EQ(on["preferences"]["selfVoicing"], true);
  EXPECT_FALSE(v.dump().contains("speech")) << "only what was asked since the previous dump";

  // A turn takes two advances: the first completes the page, the second moves from row 40 to 41.
  v.run("action advance\nframes 2\naction advance\nframes 2");
  ASSERT_EQ(v.row(), 41);
  EXPECT_EQ(v.dump()["speech"], json::array({pageText(41)}));
  // The dump lists only the texts, so the language is checked on the recording itself.
  for (const auto& said : v.story.session().speech().said()) EXPECT_EQ(said.lang, "ja-JP");

  // The action is the same switch as V and here turns the reading off, so row 42 is shown in
  // silence.
  v.run("action self-voicing\naction advance\nframes 2\naction advance\nframes 2");
  ASSERT_EQ(v.row(), 42);
  json off = v.dump();
  EXPECT_FALSE(off.contains("speech"));
  EXPECT_FALSE(off["preferences"].contains("selfVoicing"));
}

TEST(SelfVoicing, AutoReadingWaitsForTheSpeechToEnd) {
  Voicing v(pages());
  auto& speech = v.story.session().speech();
  platform::Engine& engine = v.story.engine();
  // Each speech lasts 6 s by the engine's own clock, so the frames the test runs, not real time,
  // bring it to its end.
  speech.setDuration([&engine] { return engine.elapsed(); }, 6.0);
  v.run("key v\nkey a");
  // The reveal and the auto delay are long over; the page is still being read.
  v.story.frames(300, kDt);
  // 300 frames of 1/60 s are 5 s, still short of the 6 s of speech.
  EXPECT_EQ(v.row(), 40);
  // Auto must still be on, or the page would be standing still for the wrong reason.
  EXPECT_TRUE(v.dump()["auto"]);
  while (v.row() == 40 && engine.elapsed() < 20) v.story.frames(1, kDt);
  // The loop above gives up at 20 s of engine time, so if the page never turned this would fail
  // rather than hang.
  EXPECT_EQ(v.row(), 41);
  EXPECT_GE(engine.elapsed(), 6.0);
}

// A page with its own voice line: the line is heard instead of the reading, unless both are asked for.
struct VoiceLineCase {
  const char* name;
  bool both;
  // Whether the text of row 41 is expected among the speech.
  bool read;
};

class VoiceLine : public testing::TestWithParam<VoiceLineCase> {};

TEST_P(VoiceLine, PlaysInsteadOfTheReadingUnlessBothAreAskedFor) {
  const VoiceLineCase c = GetParam();
  Voicing v(pages(41, {{"MainText", "声のある文"}, {"Voice", 5}}));
  v.setPreferences(c.both);
  v.run("key v");
  // Drops the reading of page 40 that V set off. Left in, it would make the dump contain speech
  // even in the case where row 41 is not read.
  v.dump();
  v.run("action advance\nframes 2\naction advance\nframes 3");
  ASSERT_EQ(v.row(), 41);
  json dump = v.dump();
  EXPECT_EQ(dump.contains("speech"), c.read) << dump.dump();
  if (c.read) {
    EXPECT_EQ(dump["speech"], json::array({"声のある文"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Preference, VoiceLine,
                         testing::Values(VoiceLineCase{"VoiceAlone", false, false},
                                         VoiceLineCase{"VoiceAndReading", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelfVoicing, WithoutSpeechVSaysSoOnceOnThePageAndInTheLogAndStaysOff) {
  Voicing v(pages());
  v.story.session().speech().setAvailable(false);
  // Empties the log, so that the count below takes in only what V adds.
  v.dump();
  v.run("key v\nframes 1");
  json first = v.dump();
  // Counts the log lines that begin with "speech: "; the log may hold others.
  const auto told = [](const json& dump) {
    return std::count_if(dump["log"].begin(), dump["log"].end(),
                         [](const json& line) { return line.get<std::string>().starts_with("speech: "); });
  };
  EXPECT_EQ(told(first), 1) << first["log"].dump();
  EXPECT_TRUE(v.story.on(std::string(reading::SelfVoicing::kNotice)));
  EXPECT_FALSE(first.contains("speech"));
  EXPECT_FALSE(first["preferences"].contains("selfVoicing"));

  // The second V adds no line to the log, and the 5 s are enough for the notice to have gone.
  v.run("key v\nwait 5");
  json later = v.dump();
  EXPECT_EQ(told(later), 0) << "said once";
  EXPECT_FALSE(v.story.on(std::string(reading::SelfVoicing::kNotice))) << "the notice goes after a while";
}

TEST(SelfVoicing, ReadsTheLabelOfTheButtonTheFocusComesTo) {
  Voicing v(FixtureBook{}, "Title");
  v.story.frames(120, kDt);
  v.run("key v");
  // Drops whatever switching on had read, so the speech below belongs to the move of the focus.
  v.dump();
  v.run("key down\nframes 1");
  json dump = v.dump();
  ASSERT_TRUE(dump["focus"].is_string());
  ASSERT_TRUE(dump.contains("speech"));
  platform::GameObject* focused = v.story.engine().focused();
  ASSERT_NE(focused, nullptr);
  // The last thing asked for must be the label of the button now focused. Labels are UTF-16 and
  // the dump is UTF-8, hence the conversion.
  EXPECT_EQ(dump["speech"].back(), platform::utf16ToUtf8(platform::buttonLabel(*focused)));
  // Without this, an empty label matched by an empty reading would pass.
  EXPECT_FALSE(dump["speech"].back().get<std::string>().empty());
}

// 設定's 読み上げ is V with a step more: the page read at once, then the voice line and the reading
// both, then off; without speech it stays off.
TEST(SelfVoicing, ThePreferencesRowSwitchesItAsVDoes) {
  Voicing v(pages());
  v.story.frames(30, kDt);
  v.dump();
  v.run("action preferences\nframes 1\npress Reading.SelfVoicing\nframes 1");
  json on = v.dump();
  // Though the preferences are open, what is read is the page, and the button's own words are not
  // added.
  EXPECT_EQ(on["speech"], json::array({pageText(40)}));
  EXPECT_EQ(on["preferences"]["selfVoicing"], true);
  EXPECT_EQ(on["texts"].value("PreferencesSelfVoicing", ""), "オン") << on["texts"].dump();
  // Then both the page's voice line and the reading, then off.
  v.run("press Reading.SelfVoicing\nframes 1");
  json both = v.dump();
  EXPECT_EQ(both["preferences"]["speechWithVoice"], true);
  EXPECT_EQ(both["texts"].value("PreferencesSelfVoicing", ""), "ボイスと両方");
  v.run("press Reading.SelfVoicing\nframes 1");
  json off = v.dump();
  EXPECT_FALSE(off["preferences"].contains("selfVoicing"));
  // Going from both to off clears the two settings together, so the next press starts again from
  // plain reading.
  EXPECT_FALSE(off["preferences"].contains("speechWithVoice"));

  // A second session without speech: the same press leaves the row at オフ instead of showing a
  // setting that has no effect.
  Voicing silent(pages());
  silent.story.session().speech().setAvailable(false);
  silent.run("action preferences\nframes 1\npress Reading.SelfVoicing\nframes 1");
  json refused = silent.dump();
  EXPECT_FALSE(refused["preferences"].contains("selfVoicing"));
  EXPECT_EQ(refused["texts"].value("PreferencesSelfVoicing", ""), "オフ");
}

TEST(SelfVoicing, PreferencesKeepItOnlyWhenOn) {
  reading::Preferences preferences;
  // Both are off by default and then left out of the JSON altogether, not written as false.
  EXPECT_FALSE(reading::toJson(preferences).contains("selfVoicing"));
  EXPECT_FALSE(reading::toJson(preferences).contains("speechWithVoice"));
  preferences.selfVoicing = preferences.speechWithVoice = true;
  const reading::Preferences back = reading::fromJson(reading::toJson(preferences));
  EXPECT_TRUE(back.selfVoicing);
  EXPECT_TRUE(back.speechWithVoice);
  // A value of the wrong type is refused, not taken for true.
  EXPECT_THROW(reading::fromJson(json{{"selfVoicing", "yes"}}), std::invalid_argument);
}

}  // namespace
