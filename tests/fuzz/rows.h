// tests/fuzz/rows.h — rows compared field by field, for the round trips of the book targets.
#pragma once

#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace fuzz {

// Throws Finding naming `what`, the first row and field that differ, and both values.
void expectSameRows(const std::vector<scenario::Param>& expected, const std::vector<scenario::Param>& got,
                    const std::string& what);

}  // namespace fuzz
