// tests/support/temp_content.h — a content folder written by the test itself, removed afterwards: the
// start-up settings and whatever scenes and files the test adds.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class TempContent {
 public:
  TempContent();

  const std::filesystem::path& dir() const { return dir_.path(); }
  // Writes content/scenes/NAME.json.
  void scene(const std::string& name, const std::string& json) const;
  // Writes any file below the content folder.
  void file(const std::string& relative, const std::string& text) const;

 private:
  TempDir dir_;
};

}  // namespace testing_support
