#include "support/temp_content.h"

#include <unistd.h>
#include <atomic>
#include <fstream>

namespace testing_support {

TempContent::TempContent() {
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("yami-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_ / "scenes");
  file("settings.json", R"({"startupScene": "Start", "clearPassword": "はるのゆめ"})");
}

TempContent::~TempContent() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TempContent::scene(const std::string& name, const std::string& json) const {
  file("scenes/" + name + ".json", json);
}

void TempContent::file(const std::string& relative, const std::string& text) const {
  auto path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing_support
