// book/translation_sheet.h — one sheet's texts to translate, as the translators keep them: a CSV file
// per sheet ("content/book-en/1_MTR.csv"), a line per text, which a spreadsheet opens and saves again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace book {

struct TranslationLine {
  std::string fingerprint;     // the row's, as scenario::fingerprintText writes it: found again after edits
  std::string sheet;           // the sheet's name
  int row = 0;                 // the spreadsheet row of the book's sheet export (the book's row + 2)
  std::string field;           // "MainText", "Sentaku1", "Sentaku2" or "Else"
  std::string speaker;         // the name before 「 in the text, or empty
  std::string source;          // the Japanese text as the book has it now
  std::string context;         // the previous page's text, for the translator
  std::string translation;     // empty: not translated yet
  std::string translatedFrom;  // the Japanese the translation was made from; stale when not `source`
  int line = 0;                // where the record begins in the file it was read from
};

// The spreadsheet row of the book's row 0: the sheet export's header is row 1.
inline constexpr int kFirstSheetRow = 2;

// The columns, in the order export writes them; a file may hold them in any order, and more.
inline constexpr std::array<std::string_view, 9> kTranslationColumns = {
    "fingerprint", "sheet", "row", "field", "speaker", "source", "context", "translation", "translated_from"};

// A header line, then one record per line; comma-separated, CR LF line ends, a cell quoted where it
// holds a comma, a quote, a line break or a semicolon (a spreadsheet may guess either separator).
std::string translationCsv(const std::vector<TranslationLine>& lines);

// UTF-8 with or without a byte-order mark, any line ends, quoted or not as a spreadsheet writes it.
// Throws platform::ContentError "FILE:LINE: …" for text that is not UTF-8, an unterminated quote, a
// missing column or a row that is no number.
std::vector<TranslationLine> readTranslationSheet(std::string_view text, const std::string& fileName);

// "まつり「……」" → "まつり": a short name right before the first 「 that opens the text.
std::string speakerOf(std::string_view text);

}  // namespace book
