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

// The tool's path is fixed at build time through YAMI_BOOK_EXE. The arguments are appended as
// written, so a caller has to do any quoting.
CommandRun runBookTool(const std::string& arguments) {
  return testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
}

TEST(BookTool, CheckExitsOnlyWithErrorsAndTellsTheirPlaces) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  // The good file has to be written before the two edits below, since both files come from the
  // same book object.
  testing_support::writeFile(dir.dir() / "good.json", book::bookJson(book));
  book.sheets[1].list[0].Haikei1 = "bg1";
  book.sheets[3].list[134].Kyara1 = 47;
  testing_support::writeFile(dir.dir() / "bad.json", book::bookJson(book));

  const CommandRun good = runBookTool("check " + (dir.dir() / "good.json").string());
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_THAT(good.out, HasSubstr("no problems"));

  const CommandRun bad = runBookTool("check " + (dir.dir() / "bad.json").string());
  // Status 1 means that the book has errors; 2 is kept for arguments the tool cannot use, as the
  // next test shows.
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.out, HasSubstr("1 (MTR):0: Haikei1:"));
  EXPECT_THAT(bad.out, HasSubstr("3 (MEK):134: Kyara1:"));
  // Both faults have to be counted in one run, so the check may not stop at the first sheet with
  // an error.
  EXPECT_THAT(bad.out, HasSubstr("2 errors"));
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
