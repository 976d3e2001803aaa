// book/translation_check.h — how far a translation has come and what in it would go wrong on screen:
// the texts not yet translated, the translations whose Japanese has changed since, the translated
// pages that overflow their box, and the closing messages that lost their password piece.
#pragma once

#include <string>
#include <vector>

#include "book/book_check.h"
#include "scenario/entity_sheet.h"
#include "scenario/language_book.h"

namespace book {

struct TextFit;

struct TranslationReport {
  struct SheetCount {
    int sheet = 0;
    std::string name;
    int texts = 0;
    int untranslatedTexts = 0;
    std::vector<int> untranslated;  // rows, from 0 as check names them
  };
  std::vector<SheetCount> sheets;
  // Stale translations are warnings; an overflow or a dropped password piece is an error.
  std::vector<Problem> problems;

  // Per sheet, "en: 1 (MTR): 540 of 583 texts untranslated, first at 1 (MTR):0, 1 (MTR):1 …".
  std::vector<std::string> countLines(std::string_view language) const;
  // "en: 43 of 3568 texts translated, 1 stale, 0 errors".
  std::string summary(std::string_view language) const;
};

// With `fit`, the translated texts are laid out in their boxes as the game will set them.
TranslationReport checkTranslations(const scenario::Entity_Sheet& book,
                                    const scenario::LanguageBook& translated,
                                    std::u16string_view clearPassword, TextFit* fit);

}  // namespace book
