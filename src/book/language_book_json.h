// book/language_book_json.h — writes the language book in the form the game loads (book1.en.json).
#pragma once

#include <filesystem>
#include <string>

#include "scenario/language_book.h"

namespace book {

// The same book always gives the same bytes: its sheets in order, one row per line with its fields in
// the table's order, each text beside the Japanese it was made from.
std::string languageBookJson(const scenario::LanguageBook& book);
// Whole or not at all, as saveBook writes book1.json.
void saveLanguageBook(const std::filesystem::path& file, const scenario::LanguageBook& book);

}  // namespace book
