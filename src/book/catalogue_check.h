// book/catalogue_check.h — the program's own texts a language's catalogue has no translation for (a
// new text, a changed one left fuzzy), for `check --lang` and the catalogue test: one line each,
// naming the catalogue's file, the text and where the text is written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/catalogue.h"
#include "platform/language.h"
#include "platform/shipped_catalogues.h"

namespace book {

// Of the catalogue the game ships for `language`, against the template it was built with; none for
// Japanese, the texts' own language.
std::vector<std::string> missingCatalogueEntries(platform::Language language);
// `po/en.po: no English for "設定" (src/reading/preferences_panel.cpp)`.
std::vector<std::string> missingCatalogueEntries(const platform::Catalogue& catalogue,
                                                 std::span<const platform::CatalogueEntry> entries,
                                                 std::string_view file, std::string_view languageName);

}  // namespace book
