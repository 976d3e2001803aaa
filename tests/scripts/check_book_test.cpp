// scripts/check-book over a copy of the bundled content: a language book the translators' sheets no
// longer build fails it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;

// The script takes the executable first and the content folder second. runCommand merges standard
// error into `out` unless told otherwise, so the checks below see whichever stream the script
// wrote its reason to.
testing_support::CommandRun checkBook(const std::filesystem::path& content) {
  return testing_support::runCommand(std::string(YAMI_SOURCE_DIR) + "/scripts/check-book " +
                                     std::string(YAMI_BOOK_EXE) + " " + content.string());
}

TEST(CheckBook, FailsWhenTheLanguageBookIsNotWhatTheTranslatorsSheetsBuild) {
  testing_support::TempDir dir;
  const std::filesystem::path content = dir.path() / "content";
  std::filesystem::create_directories(content);
  for (const char* part : {"book", "book-en", "scenes", "book1.json", "book1.en.json", "settings.json"})
    std::filesystem::copy(std::filesystem::path(YAMI_CONTENT_DIR) / part, content / part,
                          std::filesystem::copy_options::recursive);
  // The untouched copy has to pass first, or the failure after the edit would say nothing about
  // the edit.
  const testing_support::CommandRun fresh = checkBook(content);
  EXPECT_EQ(fresh.status, 0) << fresh.out;

  std::string json = testing_support::readFile(content / "book1.en.json");
  const std::size_t at = json.find("Headphones are recommended.");
  ASSERT_NE(at, std::string::npos);
  // `Headphones` and `Earphones ` with its trailing space are both ten characters, so the file
  // keeps its length and stays valid JSON, and only its wording departs from the sheets.
  json.replace(at, 10, "Earphones ");
  testing_support::writeFile(content / "book1.en.json", json);
  const testing_support::CommandRun stale = checkBook(content);
  EXPECT_EQ(stale.status, 1);
  EXPECT_THAT(stale.out, HasSubstr("book1.en.json is not what " + content.string() + "/book-en/ builds"));
}

}  // namespace
