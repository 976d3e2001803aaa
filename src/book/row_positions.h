// book/row_positions.h — rows are addressed by position, so a row deleted or inserted in the
// spreadsheet moves every chapter start and branch below it without any word going wrong. Where a
// sheet's Index column counts its rows, that count shows where the rows moved.
#pragma once

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

// Warnings only, since Index may hold anything: the first row of the sheet whose Index breaks the
// count, and every blank row (each cell empty) among rows that are counted.
void checkRowPositions(ProblemList& problems, int sheet, const scenario::Sheet& rows);

}  // namespace book
