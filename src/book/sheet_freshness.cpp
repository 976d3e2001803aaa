/*
 * Tells whether the book file and the sheet exports are up to date. bookToCheck picks what gets
 * checked: it imports the sheets in memory when there are any, compares them with the book file by
 * content, and lets the sheets win on a difference. Workbooks are compared with their exports by
 * file time instead, and a late export adds only a warning. addProblems then merges such warnings
 * into a finished report.
 */
#include "book/sheet_freshness.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>
#include <tuple>

#include "book/book_json.h"
#include "book/sheet_files.h"
#include "scenario/book_loader.h"

namespace book {
namespace {

// Lower case with the dot, since lowerExtension's result is compared with these exactly.
constexpr std::array<std::string_view, 4> kWorkbookExtensions = {".ods", ".xlsx", ".xls", ".fods"};
constexpr std::array<std::string_view, 2> kExportExtensions = {".csv", ".tsv"};

std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

template <std::size_t N>
bool hasExtension(const std::filesystem::path& file, const std::array<std::string_view, N>& extensions) {
  const std::string ext = lowerExtension(file);
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// For "book.ods", "book.csv" and "book-1_MTR.csv" match, but "books.csv" does not: the character
// after the shared beginning must be '-' or '_'. The size test comes first so that this character
// exists.
bool exportedFrom(const std::filesystem::path& csv, const std::filesystem::path& workbook) {
  const std::string sheet = csv.stem().string();
  const std::string book = workbook.stem().string();
  return sheet == book || (sheet.size() > book.size() && sheet.starts_with(book) &&
                           (sheet[book.size()] == '-' || sheet[book.size()] == '_'));
}

}  // namespace

bool sameBook(const scenario::Entity_Sheet& a, const scenario::Entity_Sheet& b) {
  // Compares the serialized text, so only a difference that bookJson writes out counts.
  return bookJson(a) == bookJson(b);
}

std::vector<std::string> newerWorkbooks(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> workbooks;
  std::vector<std::filesystem::path> exports;
  // A folder that cannot be opened yields no entries, and so no notes.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().filename().string().starts_with('.')) continue;
    if (hasExtension(entry.path(), kWorkbookExtensions)) workbooks.push_back(entry.path());
    if (hasExtension(entry.path(), kExportExtensions)) exports.push_back(entry.path());
  }
  // In name order, so that the same folder is told alike on every system.
  std::sort(workbooks.begin(), workbooks.end());
  std::sort(exports.begin(), exports.end());
  std::vector<std::string> notes;
  for (const std::filesystem::path& workbook : workbooks) {
    const auto saved = std::filesystem::last_write_time(workbook, ec);
    if (ec) continue;
    for (const std::filesystem::path& csv : exports) {
      if (!exportedFrom(csv, workbook)) continue;
      const auto exported = std::filesystem::last_write_time(csv, ec);
      // Equal times count as up to date; an export whose time cannot be read is passed over.
      if (ec || exported >= saved) continue;
      notes.push_back(workbook.filename().string() + " is newer than " + csv.filename().string() +
                      ": export it as CSV UTF-8");
      // One note per workbook is enough: the first older export in name order is named.
      break;
    }
  }
  return notes;
}

BookToCheck bookToCheck(const std::filesystem::path& bookFile) {
  BookToCheck checked;
  const std::filesystem::path sheetDir = bookFile.parent_path() / "book";
  std::error_code ec;
  bool sheets = false;
  for (const auto& entry : std::filesystem::directory_iterator(sheetDir, ec))
    if (entry.is_regular_file(ec) && hasExtension(entry.path(), kExportExtensions)) sheets = true;
  // Without sheets the book file is the only source, so it is loaded even if missing, and the
  // loader's error reaches the caller. With sheets, a missing file just leaves `book` null.
  if (!sheets || std::filesystem::exists(bookFile, ec)) checked.book = scenario::loadBook(bookFile);
  if (!sheets) return checked;
  auto imported = std::make_shared<const scenario::Entity_Sheet>(importBook(sheetDir));
  const std::string name = bookFile.filename().string();
  auto warn = [&checked](std::string message) {
    Problem problem;
    problem.severity = Severity::Warning;
    problem.message = std::move(message);
    checked.warnings.push_back(std::move(problem));
  };
  if (!checked.book) {
    warn(name + " is missing: the sheets of book/ are checked; import them to write it");
    checked.book = imported;
  } else if (!sameBook(*checked.book, *imported)) {
    warn(name +
         " is stale: it is not what the sheets of book/ build, so they are checked instead; import "
         "them to bring it up to date");
    // Keep the loaded book in `built` before `book` is replaced by the sheets.
    checked.built = checked.book;
    checked.book = imported;
  }
  for (std::string& note : newerWorkbooks(sheetDir)) warn(std::move(note));
  return checked;
}

void addProblems(CheckReport& report, const std::vector<Problem>& extra) {
  report.problems.insert(report.problems.end(), extra.begin(), extra.end());
  // Stable, so that problems of the same sheet and row keep their order, the report's own before
  // the added ones.
  std::stable_sort(report.problems.begin(), report.problems.end(), [](const Problem& a, const Problem& b) {
    return std::tie(a.sheet, a.row) < std::tie(b.sheet, b.row);
  });
}

}  // namespace book
