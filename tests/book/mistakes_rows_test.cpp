// Rows deleted or inserted in a sheet, sheets saved after book1.json was built, and a workbook saved
// after its export: what import and check say of each.
#include <gmock/gmock.h>

#include "book/author_mistakes.h"
#include "support/run_command.h"

namespace book_testing {
namespace {

using Records = MistakeContent::Records;

// Spreadsheet row 52 of 1_MTR.csv holds Index 50.
void deleteRow50(MistakeContent& content) {
  // Record 0 is the header, which is spreadsheet row 1, so spreadsheet row n is records[n - 1] and
  // row 52 is offset 51. The Index values of the other rows stay as they were, and the gap from 49
  // to 51 is what gives the deletion away.
  content.editSheet("1_MTR.csv", [](Records& records) { records.erase(records.begin() + 51); });
}

// A new row above spreadsheet row 122 (Index 120, a choice), its Index left empty as a new row's is.
void insertRowAt122(MistakeContent& content) {
  content.editSheet("1_MTR.csv", [](Records& records) {
    // As wide as the header, so that the new row has a cell for every column; all of them start
    // empty.
    std::vector<std::string> row(records[0].size());
    // Cell 0 is the Index and must stay empty: a number there would make the row a counted one,
    // and kInserted would no longer describe it.
    row[1] = "書き足した一行";
    // Offset 121 is spreadsheet row 122, and the choice that stood there moves down to row 123.
    records.insert(records.begin() + 121, row);
  });
}

// Once the row is gone, spreadsheet row 51 holds Index 49 and row 52 holds Index 51, so the
// message names the two rows that now touch.
const std::string kDeleted =
    "Index 50 is missing between spreadsheet rows 51 and 52: a deleted row moves every page "
    "below up one row";
// Row 121 still holds Index 119, and Index 120 has moved from row 122 to 123, with the uncounted
// row between them.
const std::string kInserted =
    "spreadsheet row 122 is not counted between Index 119 and 120 (spreadsheet rows 121 "
    "and 123): an inserted row moves every page below down one row";

// Each case gives its name, the edit, the command, the exit status, the texts the output must hold
// and those it must not. Chapter starts are told by Index, which is two less than the spreadsheet
// row: start 109 is reported at 1_MTR.csv:111. Deleting row 52 shifts every start from chapter 2
// on, while inserting at row 122 leaves that of chapter 2 in place, so there "chapter 2 start"
// must not appear.
INSTANTIATE_TEST_SUITE_P(
    Rows, AuthorMistake,
    testing::Values(
        AuthorMistakeCase{"DeletedRowFailsCheck",
                          deleteRow50,
                          "check --content {content}",
                          1,
                          {kDeleted, "book1.json is stale",
                           // Every chapter start below holds the next page now; told against book1.json.
                           "the chapter 2 start of MTR (row 109) now holds 「二日目。ぼくは朝から",
                           "in book1.json it held a page without text (Haikei1 day2)",
                           "the chapter 7 start of MTR (row 625) now holds 「まつり「ねえ。",
                           "in book1.json it held 「次の夏。ぼくとまつりは"},
                          {"no problems"}},
        AuthorMistakeCase{"DeletedRowFailsImport",
                          deleteRow50,
                          "import --content {content}",
                          1,
                          {"1_MTR.csv:52: ", kDeleted, "1_MTR.csv:111: ",
                           "the chapter 2 start of MTR (row 109) now holds", "not imported"},
                          {"imported 9 sheets"}},
        AuthorMistakeCase{"InsertedRowFailsCheck",
                          insertRowAt122,
                          "check --content {content}",
                          1,
                          {kInserted, "the chapter 5 start of MTR (row 428) now holds",
                           "in book1.json it held 「縁側に座って、"},
                          {"chapter 2 start"}},
        AuthorMistakeCase{"InsertedRowFailsImport",
                          insertRowAt122,
                          "import --content {content}",
                          1,
                          {"1_MTR.csv:122: ", kInserted, "not imported"},
                          {"imported 9 sheets"}},
        // An Index column empty throughout counts nothing, and so tells nothing of a deleted row.
        AuthorMistakeCase{"DeletedRowWithoutIndex",
                          [](MistakeContent& content) {
                            content.editSheet("6_TEA.csv", [](Records& records) {
                              // Starts at 1 to keep the header, without which column 0 would lose
                              // its name.
                              for (std::size_t r = 1; r < records.size(); ++r) records[r][0].clear();
                              // With no Index left on either side, this leaves no gap to find, and
                              // the import is expected to succeed.
                              records.erase(records.begin() + 10);
                            });
                          },
                          "import --content {content}",
                          0,
                          {"imported 9 sheets"},
                          {"missing", "not counted"}},
        // The window refused the sheet; check must not say "no problems" of the book1.json before it.
        AuthorMistakeCase{
            "SheetsNewerThanTheBook",
            [](MistakeContent& content) { content.setCell("1_MTR.csv", 123, "ManageScene", "Jump11"); },
            "check --content {content}",
            1,
            {"book: warning: book1.json is stale: it is not what the sheets of book/ build, so they "
             "are checked instead",
             R"(unknown command "Jump11")"},
            {"no problems"}},
        AuthorMistakeCase{
            "SheetsNewerThanTheBookWithoutAMistake",
            [](MistakeContent& content) { content.setCell("1_MTR.csv", 123, "MainText", "書き直した一行"); },
            "check --content {content}",
            0,
            {"book1.json is stale", "0 errors, 1 warning"},
            {}},
        AuthorMistakeCase{"WorkbookNewerThanItsExport",
                          [](MistakeContent& content) {
                            content.write("book/1_MTR.ods", "PK");
                            // Set after the write, because writing the file would give it a new
                            // time. Here 60 makes the workbook newer than the CSV; the case with
                            // -60 makes it older.
                            content.age("book/1_MTR.ods", 60);
                          },
                          "check --content {content}",
                          0,
                          {"book: warning: 1_MTR.ods is newer than 1_MTR.csv: export it as CSV UTF-8"},
                          {"stale"}},
        AuthorMistakeCase{"WorkbookNewerThanItsExportFailsStrictCheck",
                          [](MistakeContent& content) {
                            content.write("book/1_MTR.ods", "PK");
                            // The same state as in the case before; only --strict differs, and it
                            // turns the exit status for the warning from 0 to 1.
                            content.age("book/1_MTR.ods", 60);
                          },
                          "check --strict --content {content}",
                          1,
                          {"1_MTR.ods is newer than 1_MTR.csv"},
                          {}},
        AuthorMistakeCase{"WorkbookOlderThanItsExport",
                          [](MistakeContent& content) {
                            content.write("book/1_MTR.ods", "PK");
                            // Older than the CSV, so the export is up to date and the output must
                            // not mention the workbook at all.
                            content.age("book/1_MTR.ods", -60);
                          },
                          "check --content {content}",
                          0,
                          {"no problems"},
                          {"1_MTR.ods"}}),
    authorMistakeName);

// A refused import writes nothing: the game goes on reading the book1.json it had.
TEST(RowsMistake, ARefusedImportLeavesTheBookAsItWas) {
  MistakeContent content(false);
  // Read before the sheet is edited and the import runs, so that it holds the book as it was
  // built.
  const std::string before = content.read("book1.json");
  deleteRow50(content);
  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " import --content " + content.dir().string());
  // EXPECT rather than ASSERT, so that book1.json is still compared when the status is wrong.
  EXPECT_EQ(run.status, 1) << run.out;
  // Compares the whole text, so a book cut short or partly rewritten by the refused import would
  // fail here too.
  EXPECT_EQ(content.read("book1.json"), before);
}

}  // namespace
}  // namespace book_testing
