/*
 * Fills a temporary folder with the start-up settings and the files a test adds, all written
 * through one helper.
 */
#include "support/temp_content.h"

#include "support/files.h"

namespace testing_support {

TempContent::TempContent() {
  std::filesystem::create_directories(dir() / "scenes");
  file("settings.json", R"({"startupScene": "Start", "clearPassword": "はるのゆめ"})");
}

void TempContent::scene(const std::string& name, const std::string& json) const {
  file("scenes/" + name + ".json", json);
}

void TempContent::file(const std::string& relative, const std::string& text) const {
  auto path = dir() / relative;
  // Creating the parents first lets a test name nested paths directly.
  std::filesystem::create_directories(path.parent_path());
  writeFile(path, text);
}

}  // namespace testing_support
