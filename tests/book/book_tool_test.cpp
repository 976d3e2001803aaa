// yamitsubaki-book as the authors run it.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/book_json.h"
#include "book/minimal_book.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;

struct ToolResult {
  int status;
  std::string out;
};

ToolResult runBookTool(const std::string& arguments) {
  const std::string command = std::string(YAMI_BOOK_EXE) + " " + arguments + " 2>&1";
  ToolResult result{0, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
  result.status = WEXITSTATUS(::pclose(pipe));
  return result;
}

TEST(BookTool, CheckExitsOnlyWithErrorsAndTellsTheirPlaces) {
  testing_support::TempContent dir;
  auto book = book_testing::minimalBook();
  std::ofstream(dir.dir() / "good.json") << book::bookJson(book);
  book.sheets[1].list[0].Haikei1 = "bg1";
  book.sheets[3].list[134].Kyara1 = 47;
  std::ofstream(dir.dir() / "bad.json") << book::bookJson(book);

  const ToolResult good = runBookTool("check " + (dir.dir() / "good.json").string());
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_THAT(good.out, HasSubstr("no problems"));

  const ToolResult bad = runBookTool("check " + (dir.dir() / "bad.json").string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.out, HasSubstr("1 (MTR):0: Haikei1:"));
  EXPECT_THAT(bad.out, HasSubstr("3 (MEK):134: Kyara1:"));
  EXPECT_THAT(bad.out, HasSubstr("2 errors"));
}

TEST(BookTool, HelpAndBadArguments) {
  const ToolResult help = runBookTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: yamitsubaki-book import"));
  EXPECT_EQ(runBookTool("").status, 2);
  EXPECT_EQ(runBookTool("publish").status, 2);
  EXPECT_EQ(runBookTool("check a.json b.json").status, 2);
  EXPECT_EQ(runBookTool("import --fast").status, 2);
}

}  // namespace
