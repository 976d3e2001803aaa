// The loader scene opens the scene of the route number as it stands, and the title when there is none.
#include <gtest/gtest.h>

#include <string>

#include "support/param_names.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

struct LoaderCase {
  int rootInt;
  std::string scene;
};

class RouteLoader : public testing::TestWithParam<LoaderCase> {};

TEST_P(RouteLoader, OpensTheSceneOfTheRouteNumber) {
  const LoaderCase& c = GetParam();
  StorySession story(FixtureBook(), "Loader");
  story.state().Main.RootInt = c.rootInt;
  // An arbitrary position other than zero, so that the check at the end can tell a kept value from
  // a cleared one.
  story.state().Main.I = 200;
  // The first frame asks for the destination but the loader is still current; the load takes
  // effect in the second, hence the two separate checks.
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), "Loader");
  story.frames(1);
  EXPECT_EQ(story.engine().sceneName(), c.scene);
  if (c.scene == "Title") return;  // which forgets the route itself
  EXPECT_EQ(story.state().Main.RootInt, c.rootInt);
  EXPECT_EQ(story.state().Main.I, 200);
}

// Both 0 and -1 count as no route, and 6 to 8 share one scene.
INSTANTIATE_TEST_SUITE_P(RouteNumbers, RouteLoader,
                         testing::Values(LoaderCase{0, "Title"}, LoaderCase{-1, "Title"},
                                         LoaderCase{1, "MainMTR"}, LoaderCase{3, "MainMEK"},
                                         LoaderCase{5, "MainNNN"}, LoaderCase{6, "MainElse"},
                                         LoaderCase{7, "MainElse"}, LoaderCase{8, "MainElse"}),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // the minus of -1 cannot appear as it is.
                           return "Route" + testing_support::paramName(info.param.rootInt) + "_" +
                                  info.param.scene;
                         });

}  // namespace
