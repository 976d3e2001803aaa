// tests/support/files.h — a whole file read or written as bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// Empty when the file cannot be read.
std::string readFile(const std::filesystem::path& file);
// Replaces the file's contents; the folder must exist.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace testing_support
