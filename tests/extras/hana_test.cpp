// The flower screen: its seven entries, leaving for an extra chapter without the music, and the way
// back to the title with it.
#include "extras/hana.h"

#include <gtest/gtest.h>

#include <memory>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "progress/progress.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

std::unique_ptr<StorySession> flowerScreen() {
  auto story = std::make_unique<StorySession>(FixtureBook(1), "Hana");
  story->frames(1);
  return story;
}

// The audio source is expected on the same object as the player; both lookups are dereferenced
// unchecked.
platform::AudioSource& music(const effects::Sound& player) {
  return *player.gameObject().getComponent<platform::AudioSource>();
}

// Names of the objects in the scene, one for each entry.
constexpr const char* kEntries[] = {"MTR", "MHM", "AYM", "MEK", "NNN", "TEA", "YKM"};

TEST(Hana, EveryEntryIsShownOnEveryVisitWhateverIsReached) {
  auto story = flowerScreen();
  EXPECT_TRUE(story->on("StartFade"));
  for (const char* entry : kEntries) EXPECT_TRUE(story->on(entry)) << entry;

  // The other extreme of progress: with everything reached, a new visit must show the same seven
  // entries as an empty store.
  progress::completeEverything(story->engine().store(), story->engine().log());
  story->engine().loadScene("Hana");
  story->frames(1);
  for (const char* entry : kEntries) EXPECT_TRUE(story->on(entry)) << entry;
}

TEST(Hana, AnExtraChapterFadesOutWithTheMusicAndStartsWithoutIt) {
  auto story = flowerScreen();
  effects::Sound* player = effects::Sound::Instance(story->engine());
  ASSERT_NE(player, nullptr);
  story->press("BTN.ExTEA");
  EXPECT_EQ(story->state().Title.TEAInt, 7);

  // Four frames make 1 s of the 2 s music fade. The fade eases in with the cube, so 0.5 cubed
  // takes off 0.125 and leaves a volume of 0.875.
  story->frames(4, 0.25);
  EXPECT_TRUE(story->on("EndFade"));
  // Halfway through the 2 s music fade: asked for once, not again on every frame.
  EXPECT_NEAR(music(*player).volume, 1.0 - 0.5 * 0.5 * 0.5, 1e-4);
  story->frames(1, 0.25);
  EXPECT_EQ(effects::Sound::Instance(story->engine()), player);

  // The player is gone at 1.5 s, when the screen fade ends, without waiting for the music's own 2
  // s.
  story->frames(1, 0.25);
  EXPECT_EQ(effects::Sound::Instance(story->engine()), nullptr);
  EXPECT_FALSE(story->state().Hana.SceneF);
  // The scene change needs one more frame; a length of zero lets it happen without adding any
  // time.
  story->frames(1, 0.0);
  EXPECT_EQ(story->engine().sceneName(), "MainElse");
  EXPECT_EQ(story->state().Main.RootInt, 6);
  EXPECT_EQ(story->state().Main.I, 0);
  EXPECT_TRUE(story->engine().playingSounds().empty());
}

TEST(Hana, BackToTheTitleLeavesTheMusicAlone) {
  auto story = flowerScreen();
  effects::Sound* player = effects::Sound::Instance(story->engine());
  ASSERT_NE(player, nullptr);
  story->press("BTN.EndScene");
  story->frames(5, 0.25);
  EXPECT_EQ(story->engine().sceneName(), "Hana");
  EXPECT_TRUE(story->on("EndFade"));
  story->frames(1, 0.25);
  story->frames(1, 0.0);
  EXPECT_EQ(story->engine().sceneName(), "Title");
  EXPECT_FALSE(story->state().Title.EndF);
  // Comparing the pointer shows that the same player has lived through the scene change, not that
  // a new one was made at full volume.
  EXPECT_EQ(effects::Sound::Instance(story->engine()), player);
  EXPECT_FLOAT_EQ(music(*player).volume, 1.0f);
  EXPECT_TRUE(music(*player).playing());
}

}  // namespace
