// The mistakes spreadsheets make on the way into the book: formulas that failed, and a code page
// without Japanese.
#include <string>

#include "book/author_mistakes.h"

namespace book_testing {
namespace {

// Windows-1252 as Calc saves it: the letters it has become its bytes, any other one a question mark.
std::string asWindows1252(const std::string& utf8) {
  // 80 to 9F, where Windows-1252 is not Latin-1; 0 where it has no letter.
  constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t letter = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k)
      letter = (letter << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    char byte = '?';
    if (letter < 0x80 || (letter >= 0xA0 && letter <= 0xFF)) byte = static_cast<char>(letter);
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] != 0 && kHigh[k] == letter) byte = static_cast<char>(0x80 + k);
    out += byte;
  }
  return out;
}

void valueErrorsInIndex(MistakeContent& content, int from, int to) {
  for (int row = from; row <= to; ++row) content.setCell("1_MTR.csv", row, "Index", "#VALUE!");
}

const std::string kValueError =
    ": the cell holds the spreadsheet error #VALUE!: a formula failed; replace the formulas by values";

INSTANTIATE_TEST_SUITE_P(
    Import, AuthorMistake,
    testing::Values(
        // A broken Index formula: every row it broke is told, not only the first.
        AuthorMistakeCase{"ValueErrorInTwelveRows",
                          [](MistakeContent& c) { valueErrorsInIndex(c, 40, 51); },
                          "import {content}/book -o {content}/book1.json",
                          1,
                          {"book/1_MTR.csv:40: spreadsheet row 40, column \"Index\"" + kValueError,
                           "book/1_MTR.csv:45: spreadsheet row 45, column \"Index\"" + kValueError,
                           "book/1_MTR.csv:51: spreadsheet row 51, column \"Index\"" + kValueError},
                          {"expected an integer", "imported", "book/1_MTR.csv:52:"}},
        AuthorMistakeCase{"PastFiftyProblemsTheRestAreCounted",
                          [](MistakeContent& c) {
                            valueErrorsInIndex(c, 40, 89);
                            c.setCell("2_MHM.csv", 3, "BGM", "#VALUE!");
                            c.setCell("5_NNN.csv", 7, "Index", "Err:502");
                          },
                          "import {content}/book -o {content}/book1.json",
                          1,
                          {"book/1_MTR.csv:89: spreadsheet row 89, column \"Index\"" + kValueError,
                           "… and 2 more problems (52 in all)"},
                          {"book/2_MHM.csv:3:", "imported"}},
        // The Japanese of a Windows-1252 export is question marks already: saving the CSV again cannot
        // bring it back, its workbook can.
        AuthorMistakeCase{"Windows1252ExportOfJapanese",
                          [](MistakeContent& c) {
                            c.write("book/1_MTR.csv", asWindows1252(c.read("book/1_MTR.csv")));
                            c.write("book/1_MTR.ods", "PK");
                          },
                          "import {content}/book -o {content}/book1.json",
                          1,
                          {"book/1_MTR.csv:8: spreadsheet row 8, column \"MainText\": this file is "
                           "Windows-1252 or another Western code page, which cannot hold Japanese: its "
                           "Japanese is already question marks",
                           "Export the sheet again from 1_MTR.ods and save it as CSV UTF-8"},
                          {"Shift_JIS", "imported"}}),
    authorMistakeName);

}  // namespace
}  // namespace book_testing
