// platform/language.h — the languages the game is shown in. Japanese is the one the story and the
// program are written in; any other is a translation laid over them, never compared or stored.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Language { Japanese, English };

// The short codes of the command line, the preferences file, the web page's ?lang= and the files of
// translations: "ja", "en".
constexpr std::string_view languageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

constexpr std::optional<Language> languageFromCode(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

}  // namespace platform
