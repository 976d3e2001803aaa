/*
 * Turns a language code into the language to show; for an unknown code it leaves `language`
 * untouched and returns the message.
 */
#include "game/language_option.h"

namespace game {

std::optional<std::string> languageProblem(const std::string& option, const std::string& code,
                                           platform::Language& language) {
  if (auto known = platform::languageFromCode(code)) {
    language = *known;
    return std::nullopt;
  }
  return option + " must be \"ja\" (Japanese) or \"en\" (English), got \"" + code + "\"";
}

}  // namespace game
