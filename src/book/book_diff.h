// book/book_diff.h — what an edit of the book does, sheet by sheet: the rows added, removed, changed
// and moved, and what becomes of a save made at each place that changed, as the game finds its row
// again (scenario/row_finder).
#pragma once

#include <string>
#include <vector>

#include "scenario/entity_sheet.h"
#include "scenario/row_finder.h"

namespace book {

struct RowPair {
  int before = 0, after = 0;
  std::vector<std::string> fields;  // changed: the fields that differ (the Index aside)
};

// Consecutive saves that fare alike: rows first to last of the old sheet open at opensAt + (row - first).
struct SaveFate {
  int first = 0, last = 0;
  int opensAt = 0;
  scenario::RowFound how = scenario::RowFound::Same;
  std::string notice;
};

struct SheetDiff {
  int sheet = 0;
  std::string name;
  int rowsBefore = 0, rowsAfter = 0;
  std::vector<int> added;    // rows of the new sheet
  std::vector<int> removed;  // rows of the old sheet
  std::vector<RowPair> changed;
  std::vector<RowPair> moved;   // the same row, taken out and put in again elsewhere
  std::vector<SaveFate> saves;  // only where a save does not open at its own row as it was

  bool empty() const {
    return added.empty() && removed.empty() && changed.empty() && moved.empty() && saves.empty();
  }
};

std::vector<SheetDiff> diffBooks(const scenario::Entity_Sheet& before, const scenario::Entity_Sheet& after);

// As `yamitsubaki-book diff` prints it; "no changes" when there are none.
std::string diffText(const std::vector<SheetDiff>& diffs);

}  // namespace book
