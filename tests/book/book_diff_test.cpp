// yamitsubaki-book diff and check --against: what an edit of the book does to the players' saves,
// told before it ships.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "book/book_json.h"
#include "book/minimal_book.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;
using testing_support::CommandRun;

// Runs the built yamitsubaki-book on pairs of books and checks its exit status and what it prints.
// The diff tests take their books from the fixture folder, or write an altered or broken one into
// a temporary folder. The last test builds both books in code and compares a plain check with one
// given --against. Nothing of the tool is linked for the comparison itself, so its printed wording
// is part of what these tests hold fixed.
const std::string kFixtures = std::string(YAMI_SOURCE_DIR) + "/tests/book/diff/";

CommandRun runBookTool(const std::string& arguments) {
  return testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
}

// The prologue: a row moved down two and a picture changed; MTR: a row rewritten, one removed, one
// added.
TEST(BookDiff, TellsEachSheetsRowsAndWhereItsSavesOpen) {
  const CommandRun run = runBookTool("diff " + kFixtures + "old.json " + kFixtures + "new.json");
  EXPECT_EQ(run.status, 0) << run.out;
  // The whole output is compared, so a change to the wording or column widths of the report needs
  // expected.txt changed with it.
  EXPECT_EQ(run.out, testing_support::readFile(kFixtures + "expected.txt"));
}

TEST(BookDiff, ABookAgainstItselfHasNoChanges) {
  const CommandRun run = runBookTool("diff " + kFixtures + "old.json " + kFixtures + "old.json");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "no changes\n");
}

TEST(BookDiff, ASheetGoneLeavesItsSavesNowhereInOneLine) {
  testing_support::TempContent dir;
  auto book = nlohmann::json::parse(testing_support::readFile(kFixtures + "old.json"));
  // Index 1 is the MTR sheet, which has ten rows in old.json. With the sheet gone, rows 0-9 count
  // as removed and their saves are told as one range.
  book["sheets"].erase(1);
  testing_support::writeFile(dir.dir() / "short.json", book.dump());
  const CommandRun run = runBookTool("diff " + kFixtures + "old.json " + (dir.dir() / "short.json").string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("1 (MTR): 10 rows, now 0: 0 added, 10 removed, 0 changed, 0 moved\n"
                                 "  removed  old rows 0-9\n"));
  EXPECT_THAT(run.out, HasSubstr("\n    0-9              nowhere    fallback\n"));
}

TEST(BookDiff, ABookThatCannotBeReadExitsWith2NamingIt) {
  testing_support::TempContent dir;
  testing_support::writeFile(dir.dir() / "broken.json", "{\"sheets\": [");
  // The broken book stands once as the new one and once as the old one, since either side can fail
  // to parse.
  for (const std::string& arguments :
       {"diff " + kFixtures + "old.json " + (dir.dir() / "broken.json").string(),
        "diff " + (dir.dir() / "broken.json").string() + " " + kFixtures + "new.json"}) {
    const CommandRun run = runBookTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_THAT(run.out, HasSubstr((dir.dir() / "broken.json").string())) << run.out;
  }
}

TEST(BookDiff, CheckAgainstTheOldBookWarnsWhereSavesOpenElsewhere) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  book.sheets[1].list[40].MainText = "消える文";
  // A copy, taken before the rows change, because rows below refers into book itself.
  const auto before = book;
  auto& rows = book.sheets[1].list;
  testing_support::writeFile(dir.dir() / "old.json", book::bookJson(before));
  rows.erase(rows.begin() + 40);
  // The blank row makes up for the erased one: old rows 41-100 now sit at 40-99, while old row 101
  // and those after it keep their numbers.
  rows.insert(rows.begin() + 100, scenario::Param{});
  testing_support::writeFile(dir.dir() / "new.json", book::bookJson(book));

  const std::string newBook = (dir.dir() / "new.json").string();
  const CommandRun plain = runBookTool("check " + newBook);
  EXPECT_THAT(plain.out, testing::Not(HasSubstr("a save made at row")));
  const CommandRun against =
      runBookTool("check " + newBook + " --against " + (dir.dir() / "old.json").string());
  // Compared with the plain run and not with 0: the save warnings must leave the exit status as it
  // was.
  EXPECT_EQ(against.status, plain.status) << against.out;
  // Row 40 no longer exists, so its save opens at row 39, the one before it, and the warning is
  // placed there.
  EXPECT_THAT(against.out,
              HasSubstr("1 (MTR):39: warning: MainText: a save made at row 40 of old.json opens here: "
                        "its row is gone"));
}

}  // namespace
