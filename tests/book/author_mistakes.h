// tests/book/author_mistakes.h — the mistakes authors make in their sheets, each made on a copy of the
// bundled content, and what the book tool must say of it: its exit status and each message with the
// sheet's file, its spreadsheet row and the wording. One test runs every case; each kind of mistake
// lists its cases in a file of its own (INSTANTIATE_TEST_SUITE_P of AuthorMistake there).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace book_testing {

// A copy of the bundled content (its book sheets, book1.json, scenes and settings; assets only when
// asked), and the edits a spreadsheet or an author makes to it.
class MistakeContent {
 public:
  using Records = std::vector<std::vector<std::string>>;  // the header first: spreadsheet row r is [r - 1]

  explicit MistakeContent(bool withAssets);
  const std::filesystem::path& dir() const { return dir_.path(); }

  std::string read(const std::string& relative) const;
  void write(const std::string& relative, const std::string& bytes) const;
  // A sheet export below book/ ("1_MTR.csv") read as records, edited, and written back as CSV.
  void editSheet(const std::string& sheet, const std::function<void(Records&)>& edit) const;
  // A cell of a sheet, by spreadsheet row (the header is row 1) and column name.
  void setCell(const std::string& sheet, int spreadsheetRow, const std::string& column,
               const std::string& value) const;
  // Moves a file's modification time `seconds` from now (a fresh clone gives every file the same age).
  void age(const std::string& relative, int seconds) const;

 private:
  testing_support::TempDir dir_;
};

struct AuthorMistakeCase {
  std::string name;
  std::function<void(MistakeContent&)> make;
  // The book tool's arguments; "{content}" stands for the copy's folder ("check --content {content}").
  std::string arguments;
  int status = 0;
  std::vector<std::string> says;     // each appears in what the tool prints
  std::vector<std::string> saysNot;  // none of these does
  bool withAssets = false;
};

class AuthorMistake : public testing::TestWithParam<AuthorMistakeCase> {};

inline std::string authorMistakeName(const testing::TestParamInfo<AuthorMistakeCase>& info) {
  return info.param.name;
}

}  // namespace book_testing
