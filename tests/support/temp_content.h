// tests/support/temp_content.h — a content folder written by the test itself, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempContent {
 public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // Writes content/scenes/NAME.json.
  void scene(const std::string& name, const std::string& json) const;
  // Writes any file below the content folder.
  void file(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_support
