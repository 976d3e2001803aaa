// book/check_json.h — the checker's findings as JSON, for editors and CI to annotate the sheets with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "book/book_check.h"
#include "scenario/entity_sheet.h"

namespace book {

// {"file": the book, "problems": [{"file", "sheet", "sheetName", "row", "field", "severity", "message",
// "hint", and "source": {"file", "row", "line"} when `sheetDir` holds the sheet's export}], "errors",
// "warnings", "summary"}. Sheets and rows are -1 for the book or the sheet as a whole; row r is the
// source's spreadsheet row r + 2, below the header, and starts at the file's line `line`, later than
// the row where a cell above holds a line break.
std::string checkJson(const CheckReport& report, const std::filesystem::path& bookFile,
                      const scenario::Entity_Sheet& book,
                      const std::optional<std::filesystem::path>& sheetDir = std::nullopt);

}  // namespace book
