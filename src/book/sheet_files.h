// book/sheet_files.h — the book as the authors keep it: one spreadsheet export per sheet, CSV or TSV,
// named by its sheet number and name ("0_prologue.csv", "3_MEK.csv").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

// Every error is a platform::ContentError that starts with "file:line:".
// `text` is UTF-8, with or without a byte-order mark; `delimiter` is ',' or '\t'. The header row names
// the fields, in any order; a field without a column takes its default.
scenario::Sheet parseSheet(std::string_view text, const std::string& fileName, char delimiter);
// By extension: ".tsv" is tab-separated, anything else comma-separated.
scenario::Sheet readSheetFile(const std::filesystem::path& file);
// The .csv and .tsv files of `dir`, numbered 0, 1, 2 … without gaps, in number order.
std::vector<std::filesystem::path> sheetFiles(const std::filesystem::path& dir);
scenario::Entity_Sheet importBook(const std::filesystem::path& dir);

// "3_MEK.csv" → "MEK": the file name without its number prefix and extension.
std::string sheetNameOf(const std::filesystem::path& file);
// The file a sheet is exported to: "3_MEK.csv", or "3.csv" for a sheet without a name.
std::string sheetFileName(int number, const scenario::Sheet& sheet);

// Comma-separated with CRLF line ends, quoting only the cells that need it; integers that are 0 stay
// empty, except Index.
std::string sheetCsv(const scenario::Sheet& sheet);
// Writes one file per sheet into `dir` (created if needed) and returns their paths. Refuses, before
// writing anything, when `dir` holds other sheet files, since importing the folder would pick them up.
std::vector<std::filesystem::path> exportBook(const scenario::Entity_Sheet& book,
                                              const std::filesystem::path& dir);

}  // namespace book
