// The opening movie keeps the screen on and hands over to the loader after 135 seconds of frame time.
#include <gtest/gtest.h>

#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

TEST(OpMovie, OpensTheLoaderAfter135SecondsAndSoTheTitle) {
  StorySession story(FixtureBook(), "Opening");
  story.frames(540, 0.25);  // quarter seconds add up exactly
  EXPECT_TRUE(story.session().services().keepAwake);
  EXPECT_EQ(story.engine().sceneName(), "Opening");
  story.frames(1, 0.0);
  EXPECT_EQ(story.engine().sceneName(), "Loader");
  story.frames(1, 0.0);
  EXPECT_EQ(story.engine().sceneName(), "Title");  // no route is chosen at start-up
}

TEST(OpMovie, IsStillPlayingAt134Point99Seconds) {
  StorySession story(FixtureBook(), "Opening");
  story.frames(539, 0.25);
  story.frames(1, 0.24);
  story.frames(1, 0.0);
  EXPECT_EQ(story.engine().sceneName(), "Opening");
}

}  // namespace
