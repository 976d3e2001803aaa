// book/charset/icu_charsets.h — ICU's charset detection, for the book tool alone: it lives in ICU's
// i18n library, which the game and the web build do without (book/sheet_encoding.h tells encodings by
// their bytes there).
#pragma once

#include <string_view>
#include <vector>

#include "book/sheet_encoding.h"

namespace book {

// Every charset ICU finds the bytes may be, the likeliest first; none when ICU fails.
std::vector<CharsetGuess> icuCharsets(std::string_view bytes);

}  // namespace book
