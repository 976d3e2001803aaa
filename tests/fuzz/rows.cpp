/*
 * Walks two row lists in step through the book's field table, turning each value into text and
 * throwing at the first mismatch.
 */
#include "fuzz/rows.h"

#include <variant>

#include "fuzz/fuzz_targets.h"
#include "scenario/book_fields.h"

namespace fuzz {
namespace {

std::string shown(const scenario::Param& row, const scenario::BookField& field) {
  // The variant holds a pointer to member, so get_if gives a pointer to that, hence two stars.
  if (auto* text = std::get_if<std::string scenario::Param::*>(&field.member))
    return "\"" + row.**text + "\"";
  return std::to_string(row.*std::get<int scenario::Param::*>(field.member));
}

}  // namespace

void expectSameRows(const std::vector<scenario::Param>& expected, const std::vector<scenario::Param>& got,
                    const std::string& what) {
  // Must come before the loop, which indexes got by expected's length; 3 rows against 2 ends in "3
  // rows became 2".
  if (expected.size() != got.size())
    throw Finding(what + ": " + std::to_string(expected.size()) + " rows became " +
                  std::to_string(got.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (const auto& field : scenario::kBookFields) {
      std::string before = shown(expected[i], field), after = shown(got[i], field);
      if (before != after)
        throw Finding(what + ": row " + std::to_string(i) + ", " + std::string(field.name) + ": " + before +
                      " became " + after);
    }
}

}  // namespace fuzz
