// book/translation_import.h — the translators' sheet files made into the language book the game shows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "book/translation_sheet.h"
#include "scenario/entity_sheet.h"
#include "scenario/language_book.h"

namespace book {

// The translations of one sheet file laid on sheet `sheet` of `book`, into `into`. A line is placed on
// the row its fingerprint names where that row is as it was, else where scenario::findRow finds it
// (moved, or its text rewritten); a line whose row is gone, or a field its row no longer shows, is a
// warning added to `warnings` ("FILE:LINE: warning: …") and left out, as is a second translation of
// the same text. A fingerprint that is no row's, or one of another sheet, throws
// platform::ContentError "FILE:LINE: …".
void addTranslations(scenario::LanguageBook::Sheet& into, const std::vector<TranslationLine>& lines,
                     const scenario::Entity_Sheet& book, int sheet, std::u16string_view clearPassword,
                     const std::string& fileName, std::vector<std::string>& warnings);

// The sheet files of `dir` (numbered as the book's exports are: 0_Prologue.csv …) against `book`; a
// sheet without a file has no translations. Every error of every file is gathered into one
// platform::ContentError.
scenario::LanguageBook importTranslations(const std::filesystem::path& dir,
                                          const scenario::Entity_Sheet& book, std::string_view language,
                                          std::u16string_view clearPassword,
                                          std::vector<std::string>& warnings);

// Beside the book file ("content/book1.json"): the translators' folder of `language` ("content/book-en")
// and the language book it builds ("content/book1.en.json").
std::filesystem::path translationDir(const std::filesystem::path& bookFile, std::string_view language);
std::filesystem::path languageBookFile(const std::filesystem::path& bookFile, std::string_view language);

// The language book to check against the book: what the translators' folder builds where it is there
// (`stale` where the language book file is not that), else the language book file; neither: empty.
struct LanguageBookToCheck {
  scenario::LanguageBook book;
  bool fromSheets = false;
  bool stale = false;
  bool found = false;
  std::vector<std::string> warnings;
};
LanguageBookToCheck languageBookToCheck(const std::filesystem::path& bookFile,
                                        const scenario::Entity_Sheet& book, std::string_view language,
                                        std::u16string_view clearPassword);

}  // namespace book
