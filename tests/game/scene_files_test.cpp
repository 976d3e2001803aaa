// The files a scene is given before it loads on the web: what its objects show and play, the route
// scenes narrowed to what the rows of their routes name, each name found as the backends find it.
#include "game/scene_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_book.h"
#include "support/temp_content.h"

namespace {

struct Expected {
  const char* scene;
  const char* file;
  bool given;
};

// clang-format off
constexpr Expected kExpected[] = {
    {"Title",    "Title1.png",         true},   // the title's own background
    {"Title",    "BGM1.ogg",           true},
    {"Title",    "ui/Button.png",      true},   // a picture in a folder
    {"Title",    "Haikei01.png",       false},  // a story background: not on the title
    {"Opening",  "OpeningMovie.mp4",   true},   // the first extension found, as the player takes it
    {"Opening",  "OpeningMovie.webm",  false},
    {"MainMTR",  "Haikei01.png",       true},   // named by a row of まつり's sheet
    {"MainMTR",  "Ma001.ogg",          true},   // her voice code 1
    {"MainMTR",  "ui/TextGamen.png",   true},   // the text window: every page has it
    {"MainMTR",  "Haikei02.png",       false},  // no row of the route names it
    {"MainMTR",  "MHM001.ogg",         false},  // another heroine's line
    {"MainMHM",  "MHM001.ogg",         true},
    {"MainMHM",  "Ma001.ogg",          false},
    {"MainMHM",  "Haikei01.png",       false},
    {"Gallary",  "cgMTR01.png",        true},   // an event picture outside the route scenes
    {"MainMTR",  "cgMTR01.png",        false},
};
// clang-format on

TEST(SceneFiles, EachSceneIsGivenWhatItsObjectsAndTheRowsOfItsRoutesCanShow) {
  testing_support::TempContent content;
  const std::filesystem::path bundled = YAMI_CONTENT_DIR;
  std::filesystem::copy(bundled / "scenes", content.dir() / "scenes",
                        std::filesystem::copy_options::recursive);
  testing_support::FixtureBook(10)
      .row(1, 2, {{"Haikei1", "bg01"}, {"Voice", 1}})
      .row(2, 3, {{"Voice", 1}})
      .write(content.dir());
  for (const char* file :
       {"Title1.png", "BGM1.ogg", "ui/Button.png", "ui/TextGamen.png", "Haikei01.png", "Haikei02.png",
        "Ma001.ogg", "MHM001.ogg", "OpeningMovie.mp4", "OpeningMovie.webm", "cgMTR01.png", "NoObject.png"})
    content.file(std::string("assets/") + file, "x");

  const std::vector<game::SceneFiles> scenes = game::sceneFiles(content.dir());
  auto filesOf = [&](const std::string& scene) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.scene == scene; });
    return it == scenes.end() ? std::vector<std::string>{"(no such scene)"} : it->files;
  };
  for (const Expected& e : kExpected) {
    const std::vector<std::string> files = filesOf(e.scene);
    EXPECT_EQ(std::find(files.begin(), files.end(), e.file) != files.end(), e.given)
        << e.scene << " and " << e.file << ": " << testing::PrintToString(files);
  }
  for (const game::SceneFiles& scene : scenes) {
    EXPECT_TRUE(std::is_sorted(scene.files.begin(), scene.files.end())) << scene.scene;
    EXPECT_THAT(scene.files, testing::Not(testing::Contains("NoObject.png"))) << scene.scene;
  }
}

}  // namespace
