// The password panel of the title screen: the clear password opens the hidden route at once; anything
// else shows the error message for two seconds and then empties the panel.
#include "extras/aikotoba.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/sound.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// Held as a string of the same type as the label and the kept entry, so all three compare
// directly.
const std::u16string kMessage(extras::kWrongPassword);

// The one frame carries out the load of the title scene; before it the lookups below would find no
// objects to dereference.
std::unique_ptr<StorySession> titleScreen() {
  auto story = std::make_unique<StorySession>(FixtureBook(1), "Title");
  story->frames(1);
  return story;
}

platform::TextInput& input(StorySession& story) {
  return *story.engine().scene()->findAny("AikotobaInput")->getComponent<platform::TextInput>();
}

// Refers to the text inside the label itself, so read it while the title scene is still loaded.
const std::u16string& label(StorySession& story) {
  return story.engine().scene()->findAny("AikotobaText")->getComponent<platform::TextLabel>()->text;
}

// As the player types: the input's edit events carry the text to the panel.
void type(StorySession& story, const std::u16string& text) {
  input(story).edit(text);
}

// What the panel shows, the same in the input, the label and the kept entry.
void expectShown(StorySession& story, const std::u16string& shown) {
  EXPECT_EQ(input(story).text, shown);
  EXPECT_EQ(label(story), shown);
  EXPECT_EQ(story.state().Aikotoba.str, shown);
}

TEST(Aikotoba, TheClearPasswordOpensTheHiddenRouteWithTheTitleMusicEnded) {
  auto story = titleScreen();
  // The music must be there beforehand, or finding none after the press would prove nothing.
  ASSERT_NE(effects::Sound::Instance(story->engine()), nullptr);
  type(*story, u"はるのゆめ");
  EXPECT_EQ(label(*story), u"はるのゆめ");
  story->press("BTN.GRDScene");
  // The route is chosen and the music ended by the press itself; the scene change waits for the
  // next frame.
  EXPECT_EQ(story->state().Title.GRDInt, 1);
  EXPECT_EQ(effects::Sound::Instance(story->engine()), nullptr);
  story->frames(1);
  EXPECT_EQ(story->engine().sceneName(), "MainElse");
  EXPECT_EQ(story->state().Main.RootInt, 8);
  EXPECT_EQ(story->state().Main.I, 0);
  EXPECT_TRUE(story->engine().playingSounds().empty());
}

struct WrongCase {
  const char* what;
  std::u16string entry;
};

class WrongPassword : public testing::TestWithParam<WrongCase> {};

// A press with a wrong entry sets GRDF, which stays set as long as the message is up and is
// cleared together with the panel.
TEST_P(WrongPassword, ShowsTheMessageForTwoSecondsThenEmptiesThePanel) {
  auto story = titleScreen();
  type(*story, GetParam().entry);
  story->press("BTN.GRDScene");
  EXPECT_TRUE(story->state().Aikotoba.GRDF);
  // Seven quarter-second frames make 1.75 s, still inside the two seconds; the eighth reaches 2 s
  // and empties the panel.
  story->frames(7, 0.25);
  EXPECT_EQ(story->engine().sceneName(), "Title");
  expectShown(*story, kMessage);
  story->frames(1, 0.25);
  expectShown(*story, u"");
  EXPECT_FALSE(story->state().Aikotoba.GRDF);
  EXPECT_EQ(story->state().Title.GRDInt, 0);
}

// Near misses of the five-letter password. They hold the comparison to an exact one: no trimming,
// no folding of katakana to hiragana, and no match on a leading part.
INSTANTIATE_TEST_SUITE_P(Entries, WrongPassword,
                         testing::Values(WrongCase{"TrailingSpace", u"はるのゆめ "},
                                         WrongCase{"Katakana", u"ハルノユメ"}, WrongCase{"Empty", u""},
                                         WrongCase{"FirstFour", u"はるのゆ"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Aikotoba, EnteringAgainWhileTheMessageShowsDoesNotExtendIt) {
  auto story = titleScreen();
  type(*story, u"はるのゆめ?");
  story->press("BTN.GRDScene");
  // The second press comes at 1 s. The message still stands at 1.75 s and is gone at 2 s, both
  // counted from the first press; a restarted timer would hold it until 3 s.
  story->frames(4, 0.25);
  story->press("BTN.GRDScene");
  EXPECT_EQ(story->state().Title.GRDInt, 0);
  story->frames(3, 0.25);
  expectShown(*story, kMessage);
  story->frames(1, 0.25);
  expectShown(*story, u"");
}

TEST(Aikotoba, TypingDuringTheMessageIsOverwrittenOnTheNextFrame) {
  auto story = titleScreen();
  type(*story, u"ゆめ");
  story->press("BTN.GRDScene");
  story->frames(2, 0.25);
  // The edit at 0.5 s does reach the kept entry, but the next frame writes the message over it in
  // all three places. Five more frames complete the two seconds, which typing has not moved.
  type(*story, u"はる");
  EXPECT_EQ(story->state().Aikotoba.str, u"はる");
  story->frames(1, 0.25);
  expectShown(*story, kMessage);
  story->frames(5, 0.25);
  expectShown(*story, u"");
}

TEST(Aikotoba, ACorrectEntryIsKeptSoALaterVisitNeedsNoRetyping) {
  auto story = titleScreen();
  type(*story, u"はるのゆめ");
  story->press("BTN.GRDScene");
  story->frames(1);
  // The second visit keeps the entry but finds GRDInt back at 0, so the stored password alone does
  // not open the route; it still takes a press.
  story->engine().loadScene("Title");
  story->frames(1);
  EXPECT_EQ(story->state().Aikotoba.str, u"はるのゆめ");
  EXPECT_EQ(story->state().Title.GRDInt, 0);
  story->press("BTN.GRDScene");
  story->frames(1);
  EXPECT_EQ(story->engine().sceneName(), "MainElse");
  EXPECT_EQ(story->state().Main.RootInt, 8);
}

}  // namespace
