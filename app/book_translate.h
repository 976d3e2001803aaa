// app/book_translate.h — the book tool's translate command, and the lines check --lang adds.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/language.h"
#include "scenario/entity_sheet.h"

struct TranslateArguments {
  std::string action;                 // "export" or "import"
  std::optional<std::string> input;   // export: the book; import: the translators' folder
  std::optional<std::string> output;  // export: the translators' folder; import: the language book
  std::filesystem::path content;
  platform::Language language = platform::Language::English;
};

// Exit status as the book tool's: 0 done, 1 problems.
int runTranslate(const TranslateArguments& args);

// After the usual check of `bookFile`: the translation into `language` checked against `book`, told on
// `out`. Returns the number of errors (stale translations are warnings, added to `warnings`).
int checkTranslation(const std::filesystem::path& bookFile, const std::filesystem::path& content,
                     const scenario::Entity_Sheet& book, platform::Language language, int textSize,
                     std::ostream& out, int& warnings);
