// The scenes the code loads by name are the scenes the content has, and the route numbers name the
// routes of the table by their codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "scenario/routes.h"
#include "state/route_numbers.h"
#include "state/scene_names.h"

namespace {

TEST(SceneNames, EachNamesASceneFileOfTheContent) {
  // The list is kept by hand: a scene constant added to the header is not checked until it is
  // added here too.
  for (std::string_view scene :
       {state::kTitleScene, state::kLoaderScene, state::kOpeningScene, state::kMovieScene,
        state::kGallaryScene, state::kHanaScene, state::kMainMTRScene, state::kMainMHMScene,
        state::kMainMEKScene, state::kMainAYMScene, state::kMainNNNScene, state::kMainElseScene}) {
    // The constant must match the file's name without its extension, including upper and lower
    // case where the file system tells them apart.
    const std::filesystem::path file =
        std::filesystem::path(YAMI_CONTENT_DIR) / "scenes" / (std::string(scene) + ".json");
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
}

TEST(RouteNumbers, NameTheRoutesOfTheTableByTheirCodes) {
  const std::pair<state::RouteNumber, std::string_view> named[] = {
      {state::kPrologue, ""}, {state::kMTR, "MTR"}, {state::kMHM, "MHM"},
      {state::kMEK, "MEK"},   {state::kAYM, "AYM"}, {state::kNNN, "NNN"},
      {state::kTEA, "TEA"},   {state::kYKM, "YKM"}, {state::kGRD, "GRD"},
  };
  // This must stop the test, not just record a failure: the loop runs over kRoutes and would read
  // past the end of a shorter `named`.
  ASSERT_EQ(std::size(named), scenario::kRoutes.size());
  for (std::size_t i = 0; i < scenario::kRoutes.size(); ++i) {
    // A route's number must equal its position in the table, which is what lets the next line use
    // a RouteNumber as an index.
    EXPECT_EQ(scenario::kRoutes[i].number, static_cast<int>(i));
    EXPECT_EQ(scenario::kRoutes[static_cast<std::size_t>(named[i].first)].code, named[i].second) << i;
  }
}

}  // namespace
