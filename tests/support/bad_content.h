// tests/support/bad_content.h — content faults that both executables must report as a content error
// (exit 4) naming the file and the place, never as a crash.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct BadContent {
  std::string what;
  std::string file;  // below the content folder; the rest is TempContent's own
  std::string text;
  std::string message;
};

std::vector<BadContent> badContentCases();

inline void PrintTo(const BadContent& c, std::ostream* out) {
  *out << c.what;
}

}  // namespace testing_support
