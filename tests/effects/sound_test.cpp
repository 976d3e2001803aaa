// The music player: one live instance across page loads, its fades and its end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// Rows 0.. of route MTR, each page with the given music number and music cue.
std::unique_ptr<StorySession> musicPages(std::vector<std::pair<int, const char*>> pages) {
  // The position in the list is the row index, and the first frame already presents row 0, so
  // music named there is playing when the function returns.
  FixtureBook book;
  for (std::size_t row = 0; row < pages.size(); ++row)
    book.row(1, static_cast<int>(row),
             {{"BGM", pages[row].first}, {"BFade", pages[row].second}, {"MainText", "あ"}});
  auto story = std::make_unique<StorySession>(book, "MainMTR");
  story->state().Title.MTRInt = 1;
  story->frames(1);
  return story;
}

// Moves the row and reloads the scene directly, so no reveal has to be completed first. The frame
// then loads the new row and carries out its music cue.
void nextPage(StorySession& story) {
  story.state().Main.I += 1;
  story.engine().loadScene("MainMTR");
  story.frames(1);
}

std::vector<std::string> playing(StorySession& story) {
  std::vector<std::string> names;
  for (auto* source : story.engine().playingSounds()) names.push_back(source->gameObject().name());
  return names;
}

TEST(Sound, TheSameMusicOnTheNextPageDoesNotRestart) {
  auto pages = musicPages({{3, ""}, {3, ""}, {0, ""}});
  StorySession& story = *pages;
  auto* live = effects::Sound::Instance(story.engine());
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->gameObject().name(), "BGM03");
  nextPage(story);
  // Comparing the pointer shows that the player itself survived the page load. The count of starts
  // further down rules out the same player having been started again.
  EXPECT_EQ(effects::Sound::Instance(story.engine()), live);
  nextPage(story);
  EXPECT_EQ(effects::Sound::Instance(story.engine()), live);
  EXPECT_EQ(story.session().audio().started, 1);
  EXPECT_THAT(playing(story), testing::ElementsAre("BGM03"));
}

TEST(Sound, AnotherMusicNumberWhileOneIsLiveChangesNothing) {
  auto pages = musicPages({{3, ""}, {5, ""}});
  StorySession& story = *pages;
  nextPage(story);
  // The live player wins over the row's number: music 3 continues although the page asks for 5.
  EXPECT_EQ(effects::Sound::Instance(story.engine())->gameObject().name(), "BGM03");
  EXPECT_THAT(playing(story), testing::ElementsAre("BGM03"));
}

TEST(Sound, EndingTheMusicOnARowWithNewMusicLeavesThePageSilent) {
  auto pages = musicPages({{3, ""}, {5, "M"}, {5, ""}});
  StorySession& story = *pages;
  // This row both ends the music and names number 5. The ending takes effect and the new number is
  // not started on the same page.
  nextPage(story);
  EXPECT_EQ(effects::Sound::Instance(story.engine()), nullptr);
  EXPECT_TRUE(playing(story).empty());
  nextPage(story);  // the next page names the music again: now it starts
  EXPECT_THAT(playing(story), testing::ElementsAre("BGM05"));
}

TEST(Sound, FadesReachTheirTargetsOnTheCubicCurve) {
  auto pages = musicPages({{3, ""}, {0, "E"}, {0, "S"}});
  StorySession& story = *pages;
  auto* source = effects::Sound::Instance(story.engine())->gameObject().getComponent<platform::AudioSource>();
  nextPage(story);        // fade out over 2 s
  story.frames(4, 0.25);  // the page's first frame ran 1/60 s of the fade already
  // The elapsed time is 1 s plus the 1/60 s of the page's first frame, so f is about 0.508, its
  // cube about 0.131 and the expected volume about 0.869.
  double f = (1.0 + 1.0 / 60.0) / 2.0;
  EXPECT_NEAR(source->volume, 1.0 - f * f * f, 1e-4);
  // Another second brings the total to just over 2 s, so the fade has finished and the volume must
  // be exactly at its target.
  story.frames(4, 0.25);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  EXPECT_NE(effects::Sound::Instance(story.engine()), nullptr);  // a faded-out player lives on
  nextPage(story);                                               // fade in over 1 s
  story.frames(4, 0.25);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST(Sound, WithoutALivePlayerTheOperationsDoNothingAndEndingTwiceIsHarmless) {
  StorySession story(FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(1);
  effects::Sound::BGMFadeS(story.engine());
  effects::Sound::BGMFadeE(story.engine());
  effects::Sound::DeleteInstance(story.engine());
  EXPECT_EQ(story.state().Sound.AudioSource, nullptr);  // no lookup without a live player
  // An idle tween list shows that neither fade call queued a volume change with no player to apply
  // it to.
  EXPECT_TRUE(story.engine().tweens().idle());

  story.engine().scene()->findAny("BGM07")->setActive(true);
  effects::Sound::DeleteInstance(story.engine());
  // No frame runs between the two calls, so the second must cope with a player that was ended
  // moments earlier.
  effects::Sound::DeleteInstance(story.engine());
  story.frames(1);
  EXPECT_TRUE(playing(story).empty());
}

TEST(Sound, EndingTheMusicBeforeItsFadeOutFinishesStopsIt) {
  auto pages = musicPages({{3, ""}});
  StorySession& story = *pages;
  effects::Sound::BGMFadeE(story.engine());
  // Six quarter seconds are 1.5 s of the 2 s fade, so its tween is still running when the player
  // is ended.
  story.frames(6, 0.25);
  effects::Sound::DeleteInstance(story.engine());
  story.frames(1);
  EXPECT_TRUE(playing(story).empty());
  // Exactly one stop is counted, so the unfinished fade does not stop the source a second time.
  EXPECT_EQ(story.session().audio().stopped, 1);
}

}  // namespace
