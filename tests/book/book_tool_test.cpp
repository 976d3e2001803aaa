// yamitsubaki-book as the authors run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "book/book_json.h"
#include "book/minimal_book.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;

using testing_support::CommandRun;

// Runs the built yamitsubaki-book and checks its exit status and printed text for the assets,
// check and import commands. Each test that needs content writes it into a temporary folder,
// usually a minimal book with a cell or two spoilt. The statuses form a contract for scripts: 0
// when the work is done, even with warnings, 1 when the content has errors or a warning under
// --strict, and 2 when the arguments are wrong.
CommandRun runBookTool(const std::string& arguments) {
  return testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
}

// A loop of links in assets/ is one entry the listing cannot read, not the end of the listing.
TEST(BookTool, AssetsListsPastALoopOfLinks) {
  testing_support::TempContent dir;
  testing_support::writeFile(dir.dir() / "book1.json", book::bookJson(book_testing::minimalBook()));
  std::filesystem::create_directories(dir.dir() / "assets");
  // The target is relative, so it is resolved from the link's own folder and leads back to the
  // link itself.
  std::filesystem::create_symlink("loop.png", dir.dir() / "assets" / "loop.png");
  testing_support::writeFile(dir.dir() / "assets" / "BGM3.ogg", "a misspelt name");

  const CommandRun run = runBookTool("assets --content " + dir.dir().string());
  // Neither an unused file nor an unreadable entry makes the listing fail.
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("  BGM3.ogg: no object uses it"));
  EXPECT_THAT(run.out, HasSubstr("  loop.png: cannot be read ("));
}

TEST(BookTool, CheckExitsOnlyWithErrorsAndTellsTheirPlaces) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  // Written before the two edits below, so the good and the bad book differ in just those cells.
  testing_support::writeFile(dir.dir() / "good.json", book::bookJson(book));
  book.sheets[1].list[0].Haikei1 = "bg1";
  // The second error is on another sheet, which shows that check goes on past the first problem it
  // finds.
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

// With the window's own font and the bundled scenes: a page four times too long cannot fit, whatever the
// font's line height.
TEST(BookTool, CheckNamesAPageThatOverflowsItsBox) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  std::string longPage;
  for (int i = 0; i < 600; ++i) longPage += "あ";
  book.sheets[2].list[0].MainText = longPage;
  testing_support::writeFile(dir.dir() / "long.json", book::bookJson(book));
  const CommandRun run = runBookTool("check " + (dir.dir() / "long.json").string());
  EXPECT_EQ(run.status, 1) << run.out;
  // MatchesRegex must match the whole output, hence the open pattern at both ends. The ranges
  // leave room for the font: 600 characters in 10 to 19 lines is roughly 32 to 60 a line, against
  // a box of 2 to 6 lines.
  EXPECT_THAT(run.out,
              testing::MatchesRegex(
                  "(.|\n)*2 \\(MHM\\):0: MainText: needs 1[0-9] lines, the box holds [2-6]\n(.|\n)*"));
}

TEST(BookTool, CheckInJsonGivesEachProblemsPlaceAndHint) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  book.sheets[1].list[0].Haikei1 = "bg1";
  testing_support::writeFile(dir.dir() / "bad.json", book::bookJson(book));
  const CommandRun run = runBookTool("check --format json " + (dir.dir() / "bad.json").string());
  EXPECT_EQ(run.status, 1);
  const nlohmann::json out = nlohmann::json::parse(run.out);
  // An ASSERT, because the next line takes element 0, which an empty list does not have.
  ASSERT_EQ(out["problems"].size(), 1u) << run.out;
  const nlohmann::json& problem = out["problems"][0];
  EXPECT_EQ(problem["file"], (dir.dir() / "bad.json").string());
  EXPECT_EQ(problem["sheet"], 1);
  EXPECT_EQ(problem["sheetName"], "MTR");
  EXPECT_EQ(problem["row"], 0);
  EXPECT_EQ(problem["field"], "Haikei1");
  EXPECT_EQ(problem["severity"], "error");
  EXPECT_EQ(problem["message"], "unknown picture \"bg1\"");
  // Just the start is compared, so the picture suggested may change as pictures are added.
  EXPECT_THAT(problem["hint"].get<std::string>(), testing::StartsWith("did you mean \""));
  EXPECT_EQ(out["errors"], 1);

  // The plain form tells the same problem with its hint, as it always has.
  const CommandRun plain = runBookTool("check " + (dir.dir() / "bad.json").string());
  EXPECT_THAT(plain.out, HasSubstr("1 (MTR):0: Haikei1: unknown picture \"bg1\" (did you mean \""));
}

// A warning is told and marked, and fails the check only when asked to.
TEST(BookTool, StrictMakesWarningsFail) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  book.sheets[1].list[3].MainText = "#REF!";
  testing_support::writeFile(dir.dir() / "book1.json", book::bookJson(book));

  const CommandRun plain = runBookTool("check " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(plain.status, 0) << plain.out;
  EXPECT_THAT(plain.out,
              HasSubstr("1 (MTR):3: warning: MainText: the cell holds the spreadsheet error #REF!"));
  EXPECT_THAT(plain.out, HasSubstr(": 0 errors, 1 warning"));
  // The same file as above: the flag alone turns the status from 0 to 1.
  EXPECT_EQ(runBookTool("check --strict " + (dir.dir() / "book1.json").string()).status, 1);
  // --strict belongs to check, so import refuses it as a wrong argument, with 2 and not 1.
  EXPECT_EQ(runBookTool("import --strict").status, 2);
}

TEST(BookTool, ImportTellsOfTheEmptyRowsItDrops) {
  testing_support::TempContent dir;
  // Spreadsheet row 1 is the header, row 2 holds the one real row, and row 3 is a lone comma, two
  // empty cells. Row 3 is dropped and one row is imported.
  dir.file("book/book-0_Prologue.csv", "Index,MainText\r\n0,春\r\n,\r\n");
  const CommandRun run =
      runBookTool("import " + (dir.dir() / "book").string() + " -o " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out,
              HasSubstr("book-0_Prologue.csv: dropped 1 empty row after the last row (spreadsheet row 3)"));
  EXPECT_THAT(run.out, HasSubstr("imported 1 sheets, 1 rows"));
}

TEST(BookTool, ImportAndCheckRefuseASheetTooLargeNamingItsFileAndSize) {
  testing_support::TempContent dir;
  dir.file("book/0_Prologue.csv", "Index,MainText\r\n0,春\r\n");
  const std::filesystem::path sheet = dir.dir() / "book" / "0_Prologue.csv";
  // Shifting 100 left by 20 gives 104857600 bytes, the figure the message must show. The sheet is
  // well formed before it grows, so its size is the reason for the refusal.
  std::filesystem::resize_file(sheet, std::uintmax_t{100} << 20);  // sparse: no disk spent
  const std::string told = sheet.string() + ": 100.0 MiB (104857600 bytes), more than the 16 MiB";
  const CommandRun import =
      runBookTool("import " + (dir.dir() / "book").string() + " -o " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(import.status, 1);
  EXPECT_THAT(import.out, HasSubstr(told));
  // A refused import leaves no book behind.
  EXPECT_FALSE(std::filesystem::exists(dir.dir() / "book1.json"));
  // The book named here was never written, as the line above shows. Check still has to report the
  // oversized sheet from the book folder beside it.
  const CommandRun check = runBookTool("check " + (dir.dir() / "book1.json").string());
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.out, HasSubstr(told));
}

TEST(BookTool, HelpAndBadArguments) {
  const CommandRun help = runBookTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: yamitsubaki-book import"));
  // Each of these is a wrong call and not a wrong book: no command, an unknown command, two books
  // for check, an unknown option, an unknown format, and a format given to import, which takes
  // none.
  EXPECT_EQ(runBookTool("").status, 2);
  EXPECT_EQ(runBookTool("publish").status, 2);
  EXPECT_EQ(runBookTool("check a.json b.json").status, 2);
  EXPECT_EQ(runBookTool("import --fast").status, 2);
  EXPECT_EQ(runBookTool("check --format xml").status, 2);
  EXPECT_EQ(runBookTool("import --format json").status, 2);
}

}  // namespace
