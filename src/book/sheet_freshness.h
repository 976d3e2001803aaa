// book/sheet_freshness.h — whether what the game reads is what the authors last saved: book1.json
// against the sheets it is built from, and each sheet's export against the workbook it came from. A
// fresh clone gives every file the same age, so the book is compared by content; a workbook is saved
// by hand before it is exported, so there the age tells.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "book/book_check.h"
#include "scenario/entity_sheet.h"

namespace book {

// The same sheets, names and rows, every field alike.
bool sameBook(const scenario::Entity_Sheet& a, const scenario::Entity_Sheet& b);

// "1_MTR.ods is newer than 1_MTR.csv: export it as CSV UTF-8", once for every workbook (.ods, .xlsx,
// .xls, .fods) of `dir` saved after an export of its own name, or, for a workbook exported whole
// ("book.ods"), after one of the exports its name begins ("book-1_MTR.csv").
std::vector<std::string> newerWorkbooks(const std::filesystem::path& dir);

// What `check` reads for the book file `bookFile`: the book itself, or, where the sheets in the folder
// book/ beside it build another book (or the file is missing), the sheets, imported in memory.
struct BookToCheck {
  std::shared_ptr<const scenario::Entity_Sheet> book;
  std::shared_ptr<const scenario::Entity_Sheet> built;  // the book file, when the sheets are read instead
  std::vector<Problem> warnings;  // a stale book file, workbooks newer than their exports
};

// Throws platform::ContentError when the book file cannot be read, or the sheets cannot be imported.
BookToCheck bookToCheck(const std::filesystem::path& bookFile);
// The report with `extra` among its problems, in their order by sheet and row.
void addProblems(CheckReport& report, const std::vector<Problem>& extra);

}  // namespace book
