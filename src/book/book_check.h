// book/book_check.h — everything the program expects of a scenario book, checked before the book ships:
// the sheets and their lengths, every word and code a row holds, the choice offsets, and every path a
// reader can take from every chapter start until it leaves the route.
#pragma once

#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

enum class Severity { Error, Warning };

struct Problem {
  Severity severity = Severity::Error;
  int sheet = -1;  // -1: the book as a whole
  std::string sheetName;
  int row = -1;  // -1: the sheet as a whole
  std::string field;
  std::string message;
  std::string hint;  // "did you mean \"bg01\"?", or empty

  // "3 (MEK):134: Kyara1: message (hint)"; a warning says so before its message.
  std::string text() const;
};

struct CheckReport {
  std::vector<Problem> problems;  // by sheet, then row
  int sheets = 0;
  int rows = 0;
  int chapterStarts = 0;
  // Every chapter start counts once, and every choice on its way once more for each further branch.
  int paths = 0;
  int unreachedRows = 0;

  int errors() const;
  int warnings() const;
  bool ok() const { return errors() == 0; }
  // "checked 9 sheets, 5123 rows, 43 chapter starts, 388 paths: no problems".
  std::string summary() const;
};

struct TextFit;

struct CheckOptions {
  // Also warn about the rows no path reaches, one warning per run of rows.
  bool unreachedRows = false;
  // Also lay out every text the book shows in its box; none: texts are not measured.
  TextFit* textFit = nullptr;
  // The book last built (book1.json), against which the pages that moved rows moved are told; none:
  // only where the rows moved.
  const scenario::Entity_Sheet* builtBook = nullptr;
};

CheckReport checkBook(const scenario::Entity_Sheet& book, const CheckOptions& options = {});

}  // namespace book
