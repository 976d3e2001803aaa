// scenario/language_book.h — the language book under the story engine's names, its fields as a table,
// and its reader.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "state/language_book.h"

namespace scenario {

using LanguageBook = state::LanguageBook;
using TranslatedText = LanguageBook::Text;
using TranslatedRow = LanguageBook::Row;

struct TranslatedField {
  std::string_view name;  // the book's field the text stands in for
  std::optional<TranslatedText> TranslatedRow::*member;
};

inline constexpr std::array<TranslatedField, 4> kTranslatedFields = {{
    {"MainText", &TranslatedRow::MainText},
    {"Sentaku1", &TranslatedRow::Sentaku1},
    {"Sentaku2", &TranslatedRow::Sentaku2},
    {"Else", &TranslatedRow::Else},
}};

const TranslatedField* translatedField(std::string_view name);

// The translation of `field` of row `row` of sheet `sheet`, or none.
const TranslatedText* translationOf(const LanguageBook& book, int sheet, int row, std::string_view field);

// Throws platform::ContentError naming the file and the place: text that is not JSON or not UTF-8, a
// value of the wrong kind, an unknown field, rows out of order.
std::shared_ptr<const LanguageBook> parseLanguageBook(std::string_view json, const std::string& fileName);
std::shared_ptr<const LanguageBook> loadLanguageBook(const std::filesystem::path& file);

}  // namespace scenario
