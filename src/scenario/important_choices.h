// scenario/important_choices.h — the panels a row's Else switches on for an important choice.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace scenario {

struct ImportantChoice {
  int route;
  std::string_view word;
  std::string_view panel;
};

inline constexpr std::array<ImportantChoice, 7> kImportantChoices = {{
    {1, "Sentaku3", "Sentaku3"},
    {1, "SentakuMTR", "JSentakuMTR"},
    {2, "SentakuMHM", "JSentakuMHM"},
    {3, "Sentaku3", "SentakuMEK3"},
    {3, "SentakuMEK", "JSentakuMEK"},
    {4, "SentakuAYM", "JSentakuAYM"},
    {5, "SentakuNNN", "JSentakuNNN"},
}};

// Whether `word` in Else shows one of route `route`'s important choices.
inline bool isImportantChoiceWord(int route, std::string_view word) {
  return std::any_of(kImportantChoices.begin(), kImportantChoices.end(), [&](const ImportantChoice& choice) {
    return choice.route == route && choice.word == word;
  });
}

}  // namespace scenario
