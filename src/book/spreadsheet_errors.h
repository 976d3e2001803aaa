// book/spreadsheet_errors.h — the values Excel and Calc write into a cell whose formula failed, when the
// sheet is saved as text: in a number column they stop the import, in a text column check warns.
#pragma once

#include <string>
#include <string_view>

namespace book {

// "#VALUE!", "#REF!", "#N/A" … and Calc's own "Err:502".
bool isSpreadsheetError(std::string_view text);

// "the cell holds the spreadsheet error #VALUE!: a formula failed; replace the formulas by values".
std::string spreadsheetErrorMessage(std::string_view text);

}  // namespace book
