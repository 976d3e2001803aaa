// game/language_option.h — the language a run is asked to show (--lang, the web page's ?lang=).
#pragma once

#include <optional>
#include <string>

#include "platform/language.h"

namespace game {

// Empty where `code` is a language of the game ("ja", "en"), with it in `language`; otherwise what is
// wrong, for the command line: `--lang must be "ja" or "en", got "fr"`.
std::optional<std::string> languageProblem(const std::string& option, const std::string& code,
                                           platform::Language& language);

}  // namespace game
