// book/sheet_reader.h — turns one spreadsheet export into a sheet of rows as its bytes arrive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "scenario/entity_sheet.h"

namespace book {

// Each record becomes a row as soon as it ends, so that a large file costs the rows read so far and
// one line, never the whole text at once. Errors are platform::ContentError, "file:line: …".
class SheetReader {
 public:
  // `delimiter` is ',' or '\t'.
  SheetReader(std::string fileName, char delimiter);
  ~SheetReader();
  SheetReader(const SheetReader&) = delete;
  SheetReader& operator=(const SheetReader&) = delete;

  // Any piece of the text, UTF-8 with or without a byte-order mark; pieces may split lines anywhere.
  void feed(std::string_view bytes);
  // The header row names the fields, in any order; a field without a column takes its default.
  scenario::Sheet finish();

  struct State;  // the parser and what it has read so far

 private:
  void readLine();
  void takeRecords();

  std::unique_ptr<State> state_;
};

}  // namespace book
