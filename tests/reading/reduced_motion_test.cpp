// Reduced motion: the shake of a page leaves its pictures where they are and the full-screen flashes come
// in as a short cross-fade, while everything the story decides (flags, tints, timers, sounds, the next
// pages) runs exactly as it does without it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "reading/softened_flashes.h"
#include "runner/headless_session.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FixtureBook;
using testing_support::TempDir;

// A red flash with a shake, then a blood overlay with another, each there at once at its full colour.
FixtureBook flashBook() {
  return FixtureBook()
      .row(1, 10, {{"MainText", "破裂音。"}, {"Haikei1", "cg05_6"}, {"Haikei2", "aka"}, {"Else", "Shake"}})
      .row(1, 11,
           {{"MainText", "人だかり。"}, {"Haikei1", "bg11"}, {"Haikei2", "blood1"}, {"Else", "Shake"}});
}

// Shows both pages, a dump a few frames into each.
constexpr const char* kScript =
    "frames 3\ndump\nframes 20\ndump\nframes 60\npress BTN.NextPage\nframes 3\ndump\n"
    "frames 20\ndump";

std::vector<nlohmann::json> play(const std::string& preferences) {
  TempDir dir;
  if (!preferences.empty()) std::ofstream(dir.path() / "preferences.json") << preferences;
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = flashBook().write(dir.path());
  options.preferences = dir.path() / "preferences.json";
  options.startScene = "MainMTR";
  runner::HeadlessSession session(options);
  session.state().Title.MTRInt = 1;
  session.state().Main.I = 10;
  std::ostringstream out;
  testing_support::runScript(session, kScript, out);
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

TEST(ReducedMotionTest, ChangesOnlyTheShakeOffsetAndTheDrawnFlashes) {
  const auto plain = play("");
  const auto reduced = play(R"({"reducedMotion": true})");
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(reduced.size(), plain.size());
  bool shookWithout = false;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE("dump " + std::to_string(i));
    for (const auto& [name, position] : plain[i].at("positions").items())
      if (name == "cgMTR05_6" || name == "blood1") shookWithout = true;
    // Nothing shaken is anywhere but where the scene put it.
    EXPECT_FALSE(reduced[i].at("positions").contains("cgMTR05_6"));
    EXPECT_FALSE(reduced[i].at("positions").contains("blood1"));
    EXPECT_FALSE(plain[i].contains("softened"));
    nlohmann::json same = reduced[i];
    same.erase("positions");
    same.erase("softened");
    same["preferences"].erase("reducedMotion");
    nlohmann::json expected = plain[i];
    expected.erase("positions");
    EXPECT_EQ(same, expected);
  }
  EXPECT_TRUE(shookWithout) << "the pages must shake without reduced motion, or this shows nothing";
}

TEST(ReducedMotionTest, FlashesComeInAsACrossFadeOfTheirOwnColour) {
  const auto reduced = play(R"({"reducedMotion": true})");
  ASSERT_EQ(reduced.size(), 4u);
  // Three frames into the red flash: the story has it near full, the screen only begins to redden.
  const auto& early = reduced[0];
  ASSERT_TRUE(early.contains("softened") && early.at("softened").contains("aka"))
      << early.at("tints").dump() << early.at("on").dump();
  const float tint = early.at("tints").at("aka")[3].get<float>();
  const float drawn = early.at("softened").at("aka").get<float>();
  EXPECT_GT(tint, 0.5f);
  EXPECT_GT(drawn, 0.0f);
  EXPECT_LE(drawn, 3.0f / 60.0f / reading::kFlashCrossFadeSeconds + 1e-4f);
  // The blood overlay in turn starts again from clear.
  ASSERT_EQ(reduced[3].at("texts").at("MainTextObj"), "人だかり。");
  ASSERT_TRUE(reduced[2].contains("softened") && reduced[2].at("softened").contains("blood1"))
      << reduced[2].at("tints").dump();
  EXPECT_LT(reduced[2].at("softened").at("blood1").get<float>(),
            reduced[2].at("tints").at("blood1")[3].get<float>());
}

TEST(ReducedMotionTest, CrossFadeMovesTowardsTheTargetAtMostItsRate) {
  struct Case {
    float drawn, target, dt, expected;
  };
  const float step = 0.1f / reading::kFlashCrossFadeSeconds;
  for (const Case& c : {Case{0, 1, 0.1f, step}, Case{1, 0, 0.1f, 1 - step}, Case{0.5f, 0.52f, 0.1f, 0.52f},
                        Case{0.3f, 0.3f, 0.1f, 0.3f}})
    EXPECT_FLOAT_EQ(reading::crossFadeStep(c.drawn, c.target, c.dt), c.expected)
        << c.drawn << " → " << c.target;
}

}  // namespace

namespace {

// Where the system asks for reduced motion (the browser's media query), the game offers it once: either
// answer is kept and the question never comes again; without the ask there is no question and the
// preferences stay as they were.
class MotionOffer : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;

  void start(bool asked) {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.preferences = dir.path() / "preferences.json";
    options.startScene = "Title";
    options.offerReducedMotion = asked;
    session.reset();
    session = std::make_unique<runner::HeadlessSession>(options);
    run("frames 2");
  }
  void run(const std::string& script) {
    std::ostringstream out;
    testing_support::runScript(*session, script, out);
  }
  bool offered() {
    platform::GameObject* panel = session->engine().find("MotionOffer");
    return panel != nullptr && panel->activeInHierarchy();
  }
  const reading::Preferences& preferences() { return session->program().reading().preferences(); }
};

TEST_F(MotionOffer, ReduceIsTakenAndTheQuestionIsNotAskedAgain) {
  start(true);
  ASSERT_TRUE(offered());
  run("press Reading.ReduceMotion\nframes 1");
  EXPECT_FALSE(offered());
  EXPECT_TRUE(preferences().reducedMotion);
  start(true);
  EXPECT_FALSE(offered());
  EXPECT_TRUE(preferences().reducedMotion);
}

TEST_F(MotionOffer, EscapeKeepsTheMotionAndIsAnAnswerToo) {
  start(true);
  ASSERT_TRUE(offered());
  run("key escape\nframes 1");
  EXPECT_FALSE(offered());
  EXPECT_FALSE(preferences().reducedMotion);
  EXPECT_TRUE(preferences().reducedMotionOffered);
  start(true);
  EXPECT_FALSE(offered());
}

TEST_F(MotionOffer, WithoutTheSystemsAskThereIsNoQuestion) {
  start(false);
  EXPECT_FALSE(offered());
  EXPECT_EQ(reading::toJson(preferences()), reading::toJson(reading::Preferences()));
}

}  // namespace
