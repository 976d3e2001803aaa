// yamitsubaki-book as the authors run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/book_json.h"
#include "book/minimal_book.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;

using testing_support::CommandRun;

CommandRun runBookTool(const std::string& arguments) {
  return testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
}

TEST(BookTool, CheckExitsOnlyWithErrorsAndTellsTheirPlaces) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  testing_support::writeFile(dir.dir() / "good.json", book::bookJson(book));
  book.sheets[1].list[0].Haikei1 = "bg1";
  book.sheets[3].list[134].Kyara1 = 47;
  testing_support::writeFile(dir.dir() / "bad.json", book::bookJson(book));

  const CommandRun good = runBookTool("check " + (dir.dir() / "good.json").string());
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_THAT(good.out, HasSubstr("no problems"));

  const CommandRun bad = runBookTool("check " + (dir.dir() / "bad.json").string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.out, HasSubstr("1 (MTR):0: Haikei1:"));
  EXPECT_THAT(bad.out, HasSubstr("3 (MEK):134: Kyara1:"));
  EXPECT_THAT(bad.out, HasSubstr("2 errors"));
}

// A warning is told and marked, and fails the check only when asked to.
TEST(BookTool, StrictMakesWarningsFail) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  book.sheets[1].list[3].MainText = "#REF!";
  testing_support::writeFile(dir.dir() / "book1.json", book::bookJson(book));

  const CommandRun plain = runBookTool("check " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(plain.status, 0) << plain.out;
  EXPECT_THAT(plain.out, HasSubstr("1 (MTR):3: warning: MainText: \"#REF!\""));
  EXPECT_THAT(plain.out, HasSubstr(": 0 errors, 1 warning"));
  EXPECT_EQ(runBookTool("check --strict " + (dir.dir() / "book1.json").string()).status, 1);
  EXPECT_EQ(runBookTool("import --strict").status, 2);
}

TEST(BookTool, ImportTellsOfTheEmptyRowsItDrops) {
  testing_support::TempContent dir;
  dir.file("book/book-0_Prologue.csv", "Index,MainText\r\n0,春\r\n,\r\n");
  const CommandRun run =
      runBookTool("import " + (dir.dir() / "book").string() + " -o " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out,
              HasSubstr("book-0_Prologue.csv: dropped 1 empty row after the last row (spreadsheet row 3)"));
  EXPECT_THAT(run.out, HasSubstr("imported 1 sheets, 1 rows"));
}

TEST(BookTool, HelpAndBadArguments) {
  const CommandRun help = runBookTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: yamitsubaki-book import"));
  EXPECT_EQ(runBookTool("").status, 2);
  EXPECT_EQ(runBookTool("publish").status, 2);
  EXPECT_EQ(runBookTool("check a.json b.json").status, 2);
  EXPECT_EQ(runBookTool("import --fast").status, 2);
}

}  // namespace
