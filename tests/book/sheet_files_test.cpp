// Importing sheets from spreadsheet exports, and the way back.
#include "book/sheet_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "book/book_json.h"
#include "book/charset/icu_charsets.h"
#include "book/minimal_book.h"
#include "book/sheet_encoding.h"
#include "platform/content_error.h"
#include "scenario/book_loader.h"
#include "support/files.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;

// Returns the message instead of throwing, so that a test can compare text. An accepted sheet
// gives "no error", which then fails the comparison visibly. Only ContentError is caught; any
// other exception fails the test by itself.
std::string importError(std::string_view text, char delimiter = ',') {
  try {
    book::parseSheet(text, "sheets/1_MTR.csv", delimiter);
  } catch (const platform::ContentError& e) {
    return e.what();
  }
  return "no error";
}

TEST(BookImport, QuotedCellsKeepCommasLineBreaksAndDoubledQuotes) {
  const auto sheet = book::parseSheet(
      "Index,MainText,Sentaku1,Else\n"
      "0,\"まつり、待って\",\"He said \"\"no\"\"\",\n"
      "1,\"一行目\n二行目\",, Title \n",
      "1_MTR.csv", ',');
  // The text has three physical lines after the header but two records, because the line break
  // inside quotes belongs to its cell.
  ASSERT_EQ(sheet.list.size(), 2u);
  EXPECT_EQ(sheet.list[0].MainText, "まつり、待って");
  EXPECT_EQ(sheet.list[0].Sentaku1, "He said \"no\"");
  EXPECT_EQ(sheet.list[1].Index, 1);
  EXPECT_EQ(sheet.list[1].MainText, "一行目\n二行目");
  EXPECT_EQ(sheet.list[1].Else, " Title ");  // cells keep their spaces
}

// The mark's three bytes stand directly before the first header and must be dropped, or that
// column would be unknown. An empty integer cell and a missing integer column both read as 0.
TEST(BookImport, AByteOrderMarkAndMissingColumnsAreFine) {
  const auto sheet = book::parseSheet("\xEF\xBB\xBFKyara1,MainText\r\n,春\r\n12,夏\r\n", "x.csv", ',');
  ASSERT_EQ(sheet.list.size(), 2u);
  EXPECT_EQ(sheet.list[0].Kyara1, 0);
  EXPECT_EQ(sheet.list[1].Kyara1, 12);
  EXPECT_EQ(sheet.list[1].MainText, "夏");
  EXPECT_EQ(sheet.list[1].BGM, 0);
}

// Each file holds the other format's delimiter inside a cell: the comma in the .tsv and the tab in
// the .csv must stay text. The number before the underscore gives the sheet's place, the rest its
// name.
TEST(BookImport, TabSeparatedFilesAreReadByTheirExtension) {
  testing_support::TempContent dir;
  dir.file("book/0_prologue.tsv", "Index\tMainText\n0\ta, b\n");
  dir.file("book/1_MTR.csv", "Index,MainText\n0,\"c\td\"\n");
  const auto book = book::importBook(dir.dir() / "book");
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, "prologue");
  EXPECT_EQ(book.sheets[0].list[0].MainText, "a, b");
  EXPECT_EQ(book.sheets[1].name, "MTR");
  EXPECT_EQ(book.sheets[1].list[0].MainText, "c\td");
}

// A file past the bound is told by its size before it is read: a sparse file costs no disk, and its
// zeros would be an error of their own if they were read.
TEST(BookImport, ASheetLargerThanTheBoundIsRefusedByItsSizeUnread) {
  testing_support::TempContent dir;
  dir.file("book/0_prologue.csv", "Index,MainText\r\n0,春\r\n");
  const std::filesystem::path file = dir.dir() / "book" / "0_prologue.csv";
  std::filesystem::resize_file(file, book::kMostSheetBytes + 1);
  try {
    book::importBook(dir.dir() / "book");
    ADD_FAILURE() << "imported";
  } catch (const platform::ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              file.string() +
                  ": 16.0 MiB (16777217 bytes), more than the 16 MiB a sheet export may "
                  "hold: not read (was the right range exported?)");
  }
}

TEST(BookImport, AnUnknownColumnNamesTheFileAndTheColumn) {
  EXPECT_EQ(
      importError("Index,Kyra1\n0,1\n"),
      R"(sheets/1_MTR.csv:1: spreadsheet row 1 (the header), column 2: unknown column "Kyra1" (did you mean "Kyara1"?))");
}

TEST(BookImport, ABadIntegerNamesTheLineTheSpreadsheetRowAndTheColumn) {
  // The quoted line break moves the third row to line 4; the spreadsheet still shows it as row 3.
  EXPECT_EQ(importError("Index,MainText,Kyara1\n0,\"a\nb\",\n1,c,12a\n"),
            R"(sheets/1_MTR.csv:4: spreadsheet row 3, column "Kyara1": expected an integer, got "12a")");
  EXPECT_THAT(importError("Index,BGM\n0,99999999999\n"),
              HasSubstr(":2: spreadsheet row 2, column \"BGM\": expected a 32-bit integer"));
  // A blank line is a row of the spreadsheet too.
  EXPECT_THAT(importError("Index,MainText,Kyara1\n0,a,\n\n2,c,x\n"),
              HasSubstr(":4: spreadsheet row 4, column \"Kyara1\""));
}

TEST(BookImport, MalformedTextNamesTheLineTheRowAndTheColumn) {
  EXPECT_THAT(importError("Index,MainText\n0,ok\n1,\xff\n"),
              HasSubstr("1_MTR.csv:3: spreadsheet row 3, column \"MainText\": this file is Windows-1252"));
  EXPECT_THAT(importError("Index,MainText\n0,a\"b\n"),
              HasSubstr("1_MTR.csv:2: spreadsheet row 2, column \"MainText\": malformed CSV"));
  EXPECT_THAT(importError("Index,MainText,Else\n0,\"one\n\"two\",x\n"),
              HasSubstr("1_MTR.csv:3: spreadsheet row 2, column \"MainText\": malformed CSV"));
}

// What a spreadsheet writes instead of comma-separated UTF-8, told as what it is, with the way out.
struct ForeignFile {
  const char* what;
  std::string text;
  char delimiter;
  std::string expected;
};

void PrintTo(const ForeignFile& c, std::ostream* out) {
  *out << c.what;
}

class BookImportForeignFile : public testing::TestWithParam<ForeignFile> {};

TEST_P(BookImportForeignFile, IsNamedWithItsFix) {
  EXPECT_THAT(importError(GetParam().text, GetParam().delimiter), HasSubstr(GetParam().expected));
}

const std::string kUtf8Fix = "save it as CSV UTF-8 (Excel: \"CSV UTF-8 (Comma delimited)\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, BookImportForeignFile,
    testing::Values(
        // まつり、待って
        ForeignFile{"ShiftJis",
                    "Index,MainText\r\n0,\x82\xdc\x82\xc2\x82\xe8\x81\x41\x91\xd2\x82\xc1\x82\xc4\r\n", ',',
                    "1_MTR.csv:2: spreadsheet row 2, column \"MainText\": this file is Shift_JIS (CP932), "
                    "not UTF-8: " +
                        kUtf8Fix},
        ForeignFile{"EucJp",
                    "Index,MainText\n0,ok\n1,\xa4\xde\xa4\xc4\xa4\xea\xa1\xa2\xc2\xd4\xa4\xc3\xa4\xc6\n", ',',
                    "1_MTR.csv:3: spreadsheet row 3, column \"MainText\": this file is EUC-JP, not UTF-8: " +
                        kUtf8Fix},
        // 「……お断りだ！」 saved by Calc as Windows-1252: only the ellipses keep bytes (85 85), which
        // also read as a letter of Shift_JIS.
        ForeignFile{
            "Windows1252WithJapaneseLost", "Index,MainText\r\n0,?\x85\x85?????\r\n1,????\r\n", ',',
            "1_MTR.csv:2: spreadsheet row 2, column \"MainText\": this file is Windows-1252 or another "
            "Western code page, which cannot hold Japanese: its Japanese is already question marks "
            "(\"???\"), and saving this file again cannot bring it back. Export the sheet again from "
            "the workbook it was saved from (.ods, .xlsx) and " +
                kUtf8Fix},
        ForeignFile{"Windows1252", "Index,MainText\n0,caf\xe9, cr\xe8me\n", ',',
                    "spreadsheet row 2, column \"MainText\": this file is Windows-1252 or another "
                    "Western code page, which cannot hold Japanese: " +
                        kUtf8Fix},
        // Excel's "Unicode Text": UTF-16 with a byte-order mark, tab-separated.
        ForeignFile{"Utf16", std::string("\xff\xfeI\0n\0d\0e\0x\0\t\0M\0\r\0\n\0", 20), ',',
                    "1_MTR.csv:1: spreadsheet row 1 (the header): this file is UTF-16 (\"Unicode Text\"), "
                    "not UTF-8: " +
                        kUtf8Fix},
        ForeignFile{"Utf16WithoutMark", std::string("I\0n\0d\0e\0x\0\n\0", 12), ',', "this file is UTF-16"},
        ForeignFile{"TabsInACsv", "Index\tMainText\n0\ta\n", ',',
                    "1_MTR.csv:1: spreadsheet row 1 (the header): this file is separated by tabs: name it "
                    ".tsv, or save it with commas as the separator"},
        ForeignFile{"Semicolons", "Index;MainText;Else\n0;\"a, b\";\n", ',',
                    "spreadsheet row 1 (the header): this file is separated by semicolons: save it with "
                    "commas as the separator"},
        // Every cell quoted: the parser stops at the first semicolon after a quote.
        ForeignFile{"QuotedSemicolons", "\"Index\";\"MainText\"\n\"0\";\"a\"\n", ',',
                    "this file is separated by semicolons"},
        ForeignFile{"ExcelSeparatorLine", "sep=;\nIndex;MainText\n", ',',
                    "this file is separated by semicolons"},
        ForeignFile{"CommasInATsv", "Index,MainText\n0,a\n", '\t',
                    "this file is separated by commas: name it .csv"}),
    [](const auto& info) { return std::string(info.param.what); });

// ICU's detector, as the book tool uses it, on the files spreadsheets write; the one of the bytes above
// comes back when the test ends.
class BookImportDetected : public testing::TestWithParam<ForeignFile> {
 protected:
  void SetUp() override { book::useCharsetDetector(book::icuCharsets); }
  void TearDown() override { book::useCharsetDetector(nullptr); }
};

TEST_P(BookImportDetected, IsNamedWithItsFix) {
  EXPECT_THAT(importError(GetParam().text, GetParam().delimiter), HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookImportDetected,
    testing::Values(
        // まつりちゃん、待ってよ。坂の下の花火工房まで
        ForeignFile{"ShiftJis",
                    "Index,MainText\r\n0,\x82\xdc\x82\xc2\x82\xe8\x82\xbf\x82\xe1\x82\xf1\x81\x41\x91\xd2\x82"
                    "\xc1\x82\xc4\x82\xe6\x81\x42\x8d\xe2\x82\xcc\x89\xba\x82\xcc\x89\xd4\x89\xce\x8d\x48"
                    "\x96\x5b\x82\xdc\x82\xc5\r\n",
                    ',',
                    "1_MTR.csv:2: spreadsheet row 2, column \"MainText\": this file is Shift_JIS (CP932)"},
        ForeignFile{
            "EucJp",
            "Index,MainText\n0,ok\n1,\xa4\xde\xa4\xc4\xa4\xea\xa4\xc1\xa4\xe3\xa4\xf3\xa1\xa2\xc2\xd4\xa4"
            "\xc3\xa4\xc6\xa4\xe8\xa1\xa3\xba\xe4\xa4\xce\xb2\xbc\xa4\xce\xb2\xd6\xb2\xd0\xb9\xa9"
            "\xcb\xbc\xa4\xde\xa4\xc7\n",
            ',', "1_MTR.csv:3: spreadsheet row 3, column \"MainText\": this file is EUC-JP"},
        ForeignFile{"Windows1252WithJapaneseLost", "Index,MainText\r\n0,?\x85\x85?????\r\n1,????\r\n", ',',
                    "this file is Windows-1252 or another Western code page, which cannot hold Japanese: its "
                    "Japanese is already question marks"},
        ForeignFile{"Windows1252",
                    "Index,MainText\n0,caf\xe9, cr\xe8me br\xfbl\xe9"
                    "e \x96 na\xefve\n",
                    ',',
                    "this file is Windows-1252 or another Western code page, which cannot hold Japanese: " +
                        kUtf8Fix}),
    [](const auto& info) { return std::string(info.param.what); });

// A workbook beside a sheet whose Japanese is lost is where the letters still are.
TEST(BookImport, LostJapaneseNamesTheWorkbookBesideTheFile) {
  testing_support::TempContent dir;
  dir.file("book/0_Prologue.csv", "Index,MainText\r\n0,?\x85\x85?????\r\n");
  dir.file("book/0_Prologue.ods", "PK");
  try {
    book::importBook(dir.dir() / "book");
    FAIL() << "imported";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Export the sheet again from 0_Prologue.ods and save it as CSV UTF-8"));
  }
}

// A formula that fails in a number column is named as the spreadsheet's error it is, and every row of
// it is told in one import, across the files, the first 50 listed and the rest counted.
TEST(BookImport, EveryProblemOfTheImportIsTold) {
  testing_support::TempContent dir;
  std::string prologue = "Index,MainText,BGM\r\n";
  for (int row = 0; row < 12; ++row) prologue += "#VALUE!,page,Err:502\r\n";
  dir.file("book/0_Prologue.csv", prologue);
  dir.file("book/1_MTR.csv", "Index,MainText,Kyara1\n0,a,12a\n1,b,,x\n");
  std::string what;
  try {
    book::importBook(dir.dir() / "book");
  } catch (const platform::ContentError& e) {
    what = e.what();
  }
  EXPECT_THAT(what, HasSubstr("0_Prologue.csv:2: spreadsheet row 2, column \"Index\": the cell holds the "
                              "spreadsheet error #VALUE!: a formula failed; replace the formulas by values"));
  EXPECT_THAT(what, HasSubstr("0_Prologue.csv:13: spreadsheet row 13, column \"Index\": the cell holds the "
                              "spreadsheet error #VALUE!"));
  EXPECT_THAT(what, HasSubstr("0_Prologue.csv:13: spreadsheet row 13, column \"BGM\": the cell holds the "
                              "spreadsheet error Err:502"));
  EXPECT_THAT(what, HasSubstr("1_MTR.csv:2: spreadsheet row 2, column \"Kyara1\": expected an integer, got "
                              "\"12a\""));
  EXPECT_THAT(what,
              HasSubstr("1_MTR.csv:3: spreadsheet row 3, column 4: the cell lies beyond the last column"));
  EXPECT_EQ(std::count(what.begin(), what.end(), '\n'), 25);

  for (int row = 0; row < 30; ++row) prologue += "#VALUE!,page,\r\n";
  dir.file("book/0_Prologue.csv", prologue);
  try {
    book::importBook(dir.dir() / "book");
  } catch (const platform::ContentError& e) {
    what = e.what();
  }
  EXPECT_EQ(std::count(what.begin(), what.end(), '\n'), 50);
  EXPECT_THAT(what, testing::EndsWith("\n… and 6 more problems (56 in all)"));
  EXPECT_THAT(what, testing::Not(HasSubstr("1_MTR.csv:3:")));
}

// The shapes a spreadsheet saves a sheet in, each read as the sheet it shows.
TEST(BookImport, WhatSpreadsheetsWriteIsReadAsTheSheetTheyShow) {
  std::vector<std::string> notes;
  const auto sheet = book::parseSheet(
      // Excel: a byte-order mark, CRLF, and a used range wider than the header names and longer than
      // the rows; a cell edited on Windows keeps CRLF inside its quotes, an old Mac export CR.
      "\xEF\xBB\xBFIndex,MainText,Else,,\r\n"
      "0,\"一行目\r\n二行目\",,,\r\n"
      "1,\"a\rb\",x,,\r\n"
      ",,,,\r\n"
      "3,c,,,\r\n"
      ",,,,\r\n"
      "\r\n"
      ",,,,\r\n",
      "1_MTR.csv", ',', &notes);
  ASSERT_EQ(sheet.list.size(), 4u);
  EXPECT_EQ(sheet.list[0].MainText, "一行目\n二行目");
  EXPECT_EQ(sheet.list[1].MainText, "a\nb");
  EXPECT_EQ(sheet.list[1].Else, "x");
  // A blank row between rows is a row, as the spreadsheet shows it.
  EXPECT_EQ(sheet.list[2].Index, 0);
  EXPECT_TRUE(sheet.list[2].MainText.empty());
  EXPECT_EQ(sheet.list[3].Index, 3);
  EXPECT_THAT(notes, testing::ElementsAre(
                         "1_MTR.csv: dropped 3 empty rows after the last row (spreadsheet rows 6 to 8)"));
}

// Calc's "each sheet to its own file" names the files after the workbook and the sheet.
TEST(BookImport, AWorkbookExportImportsAsItIs) {
  testing_support::TempContent dir;
  dir.file("book/book-0_Prologue.csv", "Index,MainText\n0,a\n");
  dir.file("book/book-1_MTR.csv", "Index,MainText\n0,b\n");
  const auto book = book::importBook(dir.dir() / "book");
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, "Prologue");
  EXPECT_EQ(book.sheets[1].name, "MTR");
  EXPECT_EQ(book.sheets[1].list[0].MainText, "b");

  // Two books in one folder would mix their sheets.
  dir.file("book/2_MHM.csv", "Index,MainText\n0,c\n");
  try {
    book::importBook(dir.dir() / "book");
    FAIL() << "imported";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr(R"("2_MHM.csv" and "book-0_Prologue.csv" differ before their sheet numbers)"));
  }
}

TEST(BookExport, ImportingTheExportGivesTheSameBookByteForByte) {
  auto original = book_testing::minimalBook();
  auto& row = original.sheets[1].list[3];
  row.MainText = "「待って、まつり」\n\"本当に？\"";
  row.Sentaku1 = " 前後に空白 ";
  row.Sentaku2 = "a,b\tc";
  row.Else = "まつり;ゆかり";
  original.sheets[2].list[5].MainText = "\t字下げ";
  row.Kyara1 = -12;
  row.Voice = 1182;
  original.sheets[8].name = "";
  const std::string json = book::bookJson(original);
  EXPECT_EQ(book::bookJson(*scenario::parseBook(json, "book1.json")), json);

  testing_support::TempContent dir;
  testing_support::writeFile(dir.dir() / "book1.json", json);
  const auto loaded = scenario::loadBook(dir.dir() / "book1.json");
  const auto files = book::exportBook(*loaded, dir.dir() / "book");
  EXPECT_EQ(files.front().filename(), "0_prologue.csv");
  EXPECT_EQ(files.back().filename(), "8.csv");
  EXPECT_EQ(book::bookJson(book::importBook(dir.dir() / "book")), json);
}

// A spreadsheet's import guesses the separator among commas, semicolons and tabs: a cell that holds
// any of them is quoted, so that no guess splits it.
TEST(BookExport, CellsWithAnySeparatorAreQuotedAndComeBackAsTheyWere) {
  scenario::Sheet sheet;
  sheet.list.resize(2);
  sheet.list[0].MainText = "まつり;ゆかり";
  sheet.list[0].Else = "a\tb";
  sheet.list[1].Index = 1;
  sheet.list[1].MainText = "plain";
  const std::string csv = book::sheetCsv(sheet);
  EXPECT_THAT(csv, HasSubstr("\r\n0,\"まつり;ゆかり\",,,,,,,,,,,,,,,,\"a\tb\"\r\n1,plain,"));
  const auto back = book::parseSheet(csv, "1_MTR.csv", ',');
  EXPECT_EQ(back.list[0].MainText, "まつり;ゆかり");
  EXPECT_EQ(back.list[0].Else, "a\tb");
  EXPECT_EQ(book::sheetCsv(back), csv);
}

struct RefusedName {
  const char* what;
  std::string name;
  const char* said;  // how the error quotes it
};

// The test framework prints parameters through this function. It shows the short label in place of
// the name, which may hold a NUL.
void PrintTo(const RefusedName& c, std::ostream* out) {
  *out << c.what;
}

class BookExportNames : public testing::TestWithParam<RefusedName> {};

// Nothing is written: a name the file system would cut short or change cannot come back on import.
TEST_P(BookExportNames, ANameThatCannotBeAFileNameIsRefusedNamingTheSheet) {
  auto book = book_testing::minimalBook();
  book.sheets[3].name = GetParam().name;
  testing_support::TempContent dir;
  try {
    book::exportBook(book, dir.dir() / "book");
    FAIL() << "exported";
  } catch (const platform::ContentError& e) {
    const std::string message = e.what();
    EXPECT_THAT(message, HasSubstr("sheet 3"));
    EXPECT_THAT(message, HasSubstr(GetParam().said));
    // A raw NUL would end the message early wherever it is read as a C string, so it has to appear
    // escaped as \x00.
    EXPECT_EQ(message.find('\0'), std::string::npos);
  }
  // Sheet 0 has a good name and comes before the refused sheet 3. Its absence shows that the names
  // are checked before the first file is written.
  EXPECT_FALSE(std::filesystem::exists(dir.dir() / "book" / "0_prologue.csv"));
}

// The length 8 is needed: three letters, the NUL and four more characters. Without it the string
// would stop at the NUL and become the valid name "MEK".
INSTANTIATE_TEST_SUITE_P(Cases, BookExportNames,
                         testing::Values(RefusedName{"Slash", "M/EK", "\"M/EK\""},
                                         RefusedName{"Dots", "..", "\"..\""},
                                         RefusedName{"Nul", std::string("MEK\0.txt", 8), "\"MEK\\x00.txt\""}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
