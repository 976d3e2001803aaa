#include "book/row_positions.h"

#include <vector>

#include "scenario/book_fields.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;

bool isBlank(const Param& p) {
  for (const BookField& field : kBookFields) {
    if (auto* number = std::get_if<int Param::*>(&field.member)) {
      if (p.**number != 0) return false;
    } else if (!(p.*std::get<std::string Param::*>(field.member)).empty()) {
      return false;
    }
  }
  return true;
}

// A sheet counts its rows when nine in ten of its rows that hold anything carry the Index of the one
// before plus one; a sheet numbered otherwise (or not at all) is the authors' own affair.
bool countsRows(const std::vector<const Param*>& filled) {
  if (filled.size() < 2) return false;
  std::size_t steps = 0;
  for (std::size_t i = 1; i < filled.size(); ++i)
    if (filled[i]->Index == filled[i - 1]->Index + 1) ++steps;
  return steps * 10 >= (filled.size() - 1) * 9;
}

}  // namespace

void checkRowPositions(ProblemList& problems, int sheet, const scenario::Sheet& rows) {
  const int size = static_cast<int>(rows.list.size());
  std::vector<const Param*> filled;
  for (const Param& p : rows.list)
    if (!isBlank(p)) filled.push_back(&p);
  if (!countsRows(filled)) return;

  // The count is taken from the first row that holds anything; blank rows above a row that goes on
  // counting from the last filled one explain their own shift, and are told as blank rows.
  bool told = false;
  int offset = 0;
  int lastFilled = -1;
  for (int row = 0; row < size; ++row) {
    const Param& p = rows.list[static_cast<std::size_t>(row)];
    if (isBlank(p)) {
      problems.warning(sheet, row, "",
                       "a blank row: every cell is empty, yet it is a page of its own. A row the "
                       "spreadsheet left empty? Delete it, or give it its Index to keep it");
      continue;
    }
    if (lastFilled < 0) {
      offset = p.Index - row;
    } else if (!told && p.Index != row + offset) {
      const int previous = rows.list[static_cast<std::size_t>(lastFilled)].Index;
      if (lastFilled < row - 1 && p.Index == previous + 1) {
        offset = p.Index - row;
      } else {
        const std::string expected =
            offset == 0 ? "" : ", not " + std::to_string(row + offset) + " as the rows above count";
        problems.warning(sheet, row, "Index",
                         "row " + std::to_string(row) + " holds Index " + std::to_string(p.Index) + expected +
                             ": a row above was deleted or inserted?");
        told = true;
      }
    }
    lastFilled = row;
  }
}

}  // namespace book
