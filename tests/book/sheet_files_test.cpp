// Importing sheets from spreadsheet exports, and the way back.
#include "book/sheet_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/book_json.h"
#include "book/minimal_book.h"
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

TEST(BookImport, AnUnknownColumnNamesTheFileAndTheColumn) {
  EXPECT_THAT(importError("Index,Kyra1\n0,1\n"),
              HasSubstr(R"(sheets/1_MTR.csv:1: unknown column "Kyra1" (column 2; did you mean "Kyara1"?))"));
}

TEST(BookImport, ABadIntegerNamesTheFileAndLine) {
  // The quoted line break moves the third row to line 4.
  EXPECT_EQ(importError("Index,MainText,Kyara1\n0,\"a\nb\",\n1,c,12a\n"),
            R"(sheets/1_MTR.csv:4: column "Kyara1": expected an integer, got "12a")");
  // The digits are well formed but exceed 2147483647, so the message names the range instead of
  // saying that no integer was found.
  EXPECT_THAT(importError("Index,BGM\n0,99999999999\n"),
              HasSubstr(":2: column \"BGM\": expected a 32-bit integer"));
}

TEST(BookImport, MalformedTextNamesTheLine) {
  EXPECT_THAT(importError("Index,MainText\n0,ok\n1,\xff\n"),
              HasSubstr("1_MTR.csv:3: the text is not valid UTF-8"));
  // A quote is allowed only in a quoted cell, so one in the middle of a plain cell is malformed.
  EXPECT_THAT(importError("Index,MainText\n0,a\"b\n"), HasSubstr("1_MTR.csv:2: malformed CSV"));
}

// The row gets what a spreadsheet format loses most easily: a CRLF inside a cell, quotes, outer
// spaces, a comma with a tab, and a negative number. Comparing the JSON text covers every field it
// holds at once.
TEST(BookExport, ImportingTheExportGivesTheSameBookByteForByte) {
  auto original = book_testing::minimalBook();
  auto& row = original.sheets[1].list[3];
  row.MainText = "「待って、まつり」\r\n\"本当に？\"";
  row.Sentaku1 = " 前後に空白 ";
  row.Sentaku2 = "a,b\tc";
  row.Kyara1 = -12;
  row.Voice = 1182;
  original.sheets[8].name = "";
  const std::string json = book::bookJson(original);
  // The JSON round trip is checked alone first, so that a later mismatch points to the CSV export
  // or import.
  EXPECT_EQ(book::bookJson(*scenario::parseBook(json, "book1.json")), json);

  testing_support::TempContent dir;
  testing_support::writeFile(dir.dir() / "book1.json", json);
  const auto loaded = scenario::loadBook(dir.dir() / "book1.json");
  const auto files = book::exportBook(*loaded, dir.dir() / "book");
  EXPECT_EQ(files.front().filename(), "0_prologue.csv");
  // An unnamed sheet is written without the underscore, and importing "8.csv" has to give the
  // empty name back.
  EXPECT_EQ(files.back().filename(), "8.csv");
  EXPECT_EQ(book::bookJson(book::importBook(dir.dir() / "book")), json);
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
