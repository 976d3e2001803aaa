// book/row_words.h — the words and codes of one row against the tables the game looks them up in. A
// word no table knows switches nothing on in the game, silently; here it is an error, with the nearest
// word the field knows as a hint.
#pragma once

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

// `route` is the sheet's route number (0 the prologue … 8 GRD).
void checkRowWords(ProblemList& problems, int route, int row, const scenario::Param& param);

}  // namespace book
