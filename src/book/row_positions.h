// book/row_positions.h — rows are addressed by position, so a row deleted or inserted in the
// spreadsheet moves every chapter start and branch below it without any word going wrong. Where a
// sheet's Index column counts its rows, that count shows where the rows moved.
#pragma once

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

// An error at the first row of sheet `sheet` of `book` where the Index column parts from the row
// positions, counted from the first row that holds anything: "Index 50 is missing between spreadsheet
// rows 51 and 52". With `built` (the same sheet of the book last built, book1.json), an error too for
// every chapter start and choice landing below that row that now holds another page than there. A
// sheet whose Index column is empty throughout is not counted. Blank rows (each cell empty) among
// counted rows are warnings.
void checkRowPositions(ProblemList& problems, const scenario::Entity_Sheet& book, int sheet,
                       const scenario::Sheet* built = nullptr);

}  // namespace book
