// book/sheet_reader.h — turns one spreadsheet export into a sheet of rows as its bytes arrive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

// Each record becomes a row as soon as it ends, so that a large file costs the rows read so far and
// one line, never the whole text at once. Errors are an ImportError (book/import_problems.h) of every
// problem found, one per line, "file:line: spreadsheet row R, column "Name": …": the line for a text
// editor, the row (counting records, the header's being 1) and the column for a spreadsheet. A row's
// problems are gathered to the end; a header, a malformed record or a text that is not UTF-8 stops the
// reading there.
class SheetReader {
 public:
  // `delimiter` is ',' or '\t'.
  SheetReader(std::string fileName, char delimiter);
  ~SheetReader();
  SheetReader(const SheetReader&) = delete;
  SheetReader& operator=(const SheetReader&) = delete;

  // Any piece of the text, UTF-8 with or without a byte-order mark; pieces may split lines anywhere.
  void feed(std::string_view bytes);
  // The header row names the fields, in any order; a field without a column takes its default, and
  // empty names after the last one are ignored. A blank row is a row, as the spreadsheet shows it,
  // except after the last row that holds anything: those are the spreadsheet's used range, dropped.
  // Line breaks inside a cell become LF, whether the file wrote CR LF or CR.
  scenario::Sheet finish();
  // What the reader did that the author should know of, as in "1_MTR.csv: dropped 2 empty rows …".
  const std::vector<std::string>& notes() const;

  struct State;  // the parser and what it has read so far

 private:
  void readLine();
  void takeRecords();

  std::unique_ptr<State> state_;
};

}  // namespace book
