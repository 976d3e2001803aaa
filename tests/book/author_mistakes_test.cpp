// The book tool on the mistakes authors make: each case's edit on a copy of the bundled content, the
// tool's exit status and what it says. The cases are listed by kind in the files that instantiate
// AuthorMistake.
#include "book/author_mistakes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "support/files.h"
#include "support/run_command.h"

namespace book_testing {

namespace fs = std::filesystem;

// Each part keeps its bundled relative path, so a case names files as they stand in the content.
// The bundled files are only read. A case that edits assets must ask for them, or the copy has
// none.
MistakeContent::MistakeContent(bool withAssets) {
  const fs::path bundled = YAMI_CONTENT_DIR;
  for (const char* part : {"book", "scenes"})
    fs::copy(bundled / part, dir() / part, fs::copy_options::recursive);
  for (const char* file : {"book1.json", "settings.json"}) fs::copy(bundled / file, dir() / file);
  if (withAssets) fs::copy(bundled / "assets", dir() / "assets", fs::copy_options::recursive);
  // Every file of a fresh clone has the same age: so does every file of the copy.
  const auto now = fs::file_time_type::clock::now();
  // The clock is read once, before the loop, so the files tie exactly; reading it for each file
  // would make later ones newer. A case that needs one file older or newer calls age() afterwards.
  for (const auto& entry : fs::recursive_directory_iterator(dir()))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), now);
}

std::string MistakeContent::read(const std::string& relative) const {
  return testing_support::readFile(dir() / relative);
}

// Missing folders are made first, so a case can add a file in a folder the content does not have.
void MistakeContent::write(const std::string& relative, const std::string& bytes) const {
  fs::create_directories((dir() / relative).parent_path());
  testing_support::writeFile(dir() / relative, bytes);
}

namespace {

// RFC 4180 as spreadsheets write it: quoted cells may hold commas, quotes (doubled) and line breaks.
MistakeContent::Records parseCsv(const std::string& text) {
  // There is always an open record at the back for cells to go into, and a line end opens the
  // next. A blank line thus becomes a record of one empty cell, which writeCsv turns back into a
  // blank line.
  MistakeContent::Records records(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote must be tried before a closing one: "a ""b""" reads as a "b", the second
      // quote of each pair being skipped.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(cell);
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      // CR LF is one line end, not two; a lone CR outside quotes ends a record as well.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      records.back().push_back(cell);
      cell.clear();
      records.emplace_back();
    } else {
      cell += c;
    }
  }
  // Without a final line end the last cell is still pending: "a,b" has b left to push, and "a," an
  // empty second cell. After a final line end the open record is empty and is dropped, so empty
  // text gives no records.
  if (!cell.empty() || !records.back().empty()) records.back().push_back(cell);
  if (records.back().empty()) records.pop_back();
  return records;
}

// Only cells that need quotes get them, and the last record gets a line end too, so a file comes
// back byte for byte only if it was written in that form.
std::string writeCsv(const MistakeContent::Records& records, const std::string& lineEnd) {
  std::string out;
  for (const auto& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) out += ',';
      const std::string& cell = record[i];
      if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        out += cell;
        continue;
      }
      out += '"';
      for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += lineEnd;
  }
  return out;
}

}  // namespace

void MistakeContent::editSheet(const std::string& sheet, const std::function<void(Records&)>& edit) const {
  const std::string relative = "book/" + sheet;
  const std::string before = read(relative);
  Records records = parseCsv(before);
  edit(records);
  // The line end follows the file as it was: one CR LF anywhere in it makes every record end in CR
  // LF.
  write(relative, writeCsv(records, before.find("\r\n") != std::string::npos ? "\r\n" : "\n"));
}

void MistakeContent::setCell(const std::string& sheet, int spreadsheetRow, const std::string& column,
                             const std::string& value) const {
  editSheet(sheet, [&](Records& records) {
    const auto& header = records.at(0);
    const auto at = std::find(header.begin(), header.end(), column);
    // ASSERT_NE returns from this lambda only: editSheet then writes the records back unedited and
    // the test goes on, already failed.
    ASSERT_NE(at, header.end()) << sheet << " has no column " << column;
    // Spreadsheet row 2 is records[1], the first below the header. at() throws for a row past the
    // end, and for row 0, whose index wraps to a huge number.
    auto& record = records.at(static_cast<std::size_t>(spreadsheetRow - 1));
    const auto index = static_cast<std::size_t>(at - header.begin());
    // A record shorter than the header is padded with empty cells, so the value lands under its
    // own column.
    if (record.size() <= index) record.resize(index + 1);
    record[index] = value;
  });
}

// A negative count makes the file older than the rest of the copy, a positive one newer.
void MistakeContent::age(const std::string& relative, int seconds) const {
  fs::last_write_time(dir() / relative, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

TEST_P(AuthorMistake, IsToldWithItsFileRowAndWording) {
  const AuthorMistakeCase& mistake = GetParam();
  MistakeContent content(mistake.withAssets);
  mistake.make(content);
  std::string arguments = mistake.arguments;
  // Every placeholder is replaced, not just the first; 9 is the length of "{content}".
  for (std::size_t at; (at = arguments.find("{content}")) != std::string::npos;)
    arguments.replace(at, 9, content.dir().string());
  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
  EXPECT_EQ(run.status, mistake.status) << run.out;
  for (const std::string& words : mistake.says) EXPECT_THAT(run.out, testing::HasSubstr(words));
  for (const std::string& words : mistake.saysNot)
    EXPECT_THAT(run.out, testing::Not(testing::HasSubstr(words)));
}

// The edits of the cases change only what they name.
TEST(MistakeContent, ASheetEditedWithNothingKeepsEveryByte) {
  // An empty edit still parses and rewrites the sheet, so this also holds the sheets to writeCsv's
  // form: no needless quotes, one kind of line end, and a line end after the last row.
  MistakeContent content(false);
  for (const char* sheet : {"0_Prologue.csv", "1_MTR.csv", "8_GRD.csv"}) {
    const std::string before = content.read(std::string("book/") + sheet);
    content.editSheet(sheet, [](MistakeContent::Records&) {});
    EXPECT_EQ(content.read(std::string("book/") + sheet), before) << sheet;
  }
}

// The bundled content is the baseline of every case: unedited, it checks clean.
INSTANTIATE_TEST_SUITE_P(
    Bundled, AuthorMistake,
    testing::Values(AuthorMistakeCase{
        "NoMistake", [](MistakeContent&) {}, "check --content {content}", 0, {"no problems"}, {}}),
    authorMistakeName);

}  // namespace book_testing
