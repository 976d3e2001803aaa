/*
 * Recognizes a cell whose whole text is a spreadsheet's error value, and words the message that
 * tells the author what to do about it.
 */
#include "book/spreadsheet_errors.h"

#include <algorithm>
#include <array>

namespace book {
namespace {

constexpr std::array<std::string_view, 11> kErrorValues = {
    "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",   "#NAME?",    "#NUM!",
    "#N/A",   "#SPILL!", "#CALC!",  "#FIELD!", "#BLOCKED!",
};

constexpr std::string_view kCalcError = "Err:";

}  // namespace

bool isSpreadsheetError(std::string_view text) {
  if (std::find(kErrorValues.begin(), kErrorValues.end(), text) != kErrorValues.end()) return true;
  // The bare prefix is refused here because all_of is true for an empty rest: "Err:502" is an
  // error, "Err:" and "Err:5x" are not.
  if (!text.starts_with(kCalcError) || text.size() == kCalcError.size()) return false;
  text.remove_prefix(kCalcError.size());
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string spreadsheetErrorMessage(std::string_view text) {
  return "the cell holds the spreadsheet error " + std::string(text) +
         ": a formula failed; replace the formulas by values";
}

}  // namespace book
