// state/language_book.h — the story's texts in another language (content/book1.en.json), laid over the
// book row by row. Plain data held process-wide; the story engine loads and reads it
// (scenario/language_book).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace state {

struct LanguageBook {
  struct Text {
    std::string text;  // what is shown instead of the book's words
    std::string from;  // the book's words it was made from: when they differ, the translation is stale
  };

  // Only the fields a reader sees; a field without a translation is shown as the book has it.
  struct Row {
    int row = 0;
    std::optional<Text> MainText;
    std::optional<Text> Sentaku1;
    std::optional<Text> Sentaku2;
    std::optional<Text> Else;  // the centred text: an ending line or the closing message
  };

  struct Sheet {
    std::string name;
    std::vector<Row> rows;  // by row, rising; rows without a translation are left out
  };

  std::string language;       // "en"
  std::vector<Sheet> sheets;  // by position, as the book's
};

}  // namespace state
