// book/cell_damage.h — what a spreadsheet or a code page does to a text on its way into the book: a
// control character the page would draw as a box, a formula's error value where the text was, and
// Japanese turned into question marks by a code page that has none.
#pragma once

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

// Every text field of the row. A control character is an error (the page shows it); an error value
// and a text of question marks are warnings, since a text may mean them.
void checkCellDamage(ProblemList& problems, int sheet, int row, const scenario::Param& param);

}  // namespace book
