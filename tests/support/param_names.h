// Names of parameterised test cases, made from their parameters. GoogleTest takes only letters,
// digits and underscores in a name, and the names are those ctest lists, so they must not change
// from one run to the next.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// 7 → "7", -1 → "Minus1".
inline std::string paramName(int number) {
  return number < 0 ? "Minus" + std::to_string(-static_cast<long long>(number)) : std::to_string(number);
}

// Letters and digits stay; every run of anything else becomes one underscore between them, and a
// minus sign before a digit is written "Minus" ("frames -1\n" → "frames_Minus1").
inline std::string paramName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool minus =
        c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (!minus && !std::isalnum(c)) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    if (minus)
      name += "Minus";
    else
      name += static_cast<char>(c);
  }
  return name;
}

}  // namespace testing_support
