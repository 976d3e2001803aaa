// book/translation_export.h — the texts of the book to translate, one sheet file each, written over the
// translators' folder without losing a word of theirs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "book/translation_sheet.h"
#include "scenario/entity_sheet.h"

namespace book {

// Every text sheet `sheet` shows a reader (scenario::shownTexts), untranslated, in row order.
std::vector<TranslationLine> translationLines(const scenario::Entity_Sheet& book, int sheet,
                                              std::u16string_view clearPassword);

// `fresh` with the translations of `kept` (the sheet file as it was) laid in: each found by its row's
// fingerprint, else by scenario::findRow, so that it follows its row through edits; a translation
// whose Japanese changed keeps the Japanese it was made from. Those whose row is gone follow at the
// end, as they were, for the translator to carry over.
std::vector<TranslationLine> keepTranslations(std::vector<TranslationLine> fresh,
                                              const std::vector<TranslationLine>& kept,
                                              const scenario::Entity_Sheet& book, int sheet);

// Writes one file per sheet into `dir` (created if needed), named as the book's sheet exports are,
// keeping what files already there hold; returns their paths.
std::vector<std::filesystem::path> exportTranslations(const scenario::Entity_Sheet& book,
                                                      const std::filesystem::path& dir,
                                                      std::u16string_view clearPassword);

}  // namespace book
