// book/sheet_files.h — the book as the authors keep it: one spreadsheet export per sheet, CSV or TSV,
// named by its sheet number and name ("0_prologue.csv", "3_MEK.csv"), or as a workbook export names
// them, with the workbook's name before ("book-0_prologue.csv", "book-3_MEK.csv").
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

// Every error is a platform::ContentError that starts with "file:line:" (see SheetReader).
// `text` is UTF-8, with or without a byte-order mark; `delimiter` is ',' or '\t'. The header row names
// the fields, in any order; a field without a column takes its default. What the reader did that the
// author should know of (empty rows dropped at the end) is added to `notes`.
scenario::Sheet parseSheet(std::string_view text, const std::string& fileName, char delimiter,
                           std::vector<std::string>* notes = nullptr);
// The largest export read as a sheet. The bundled book's largest is well under 1 MiB; a file past this is
// no sheet an author keeps (an export of the wrong range, a log), and importing it would hold the game
// for seconds on its one thread.
inline constexpr std::uintmax_t kMostSheetBytes = std::uintmax_t{16} << 20;

// By extension: ".tsv" is tab-separated, anything else comma-separated. A file larger than
// kMostSheetBytes is refused, naming its size, before anything of it is read.
scenario::Sheet readSheetFile(const std::filesystem::path& file, std::vector<std::string>* notes = nullptr);
// The .csv and .tsv files of `dir`, numbered 0, 1, 2 … without gaps, in number order. Their names
// may all begin with the same text before the number, as a workbook export writes them.
std::vector<std::filesystem::path> sheetFiles(const std::filesystem::path& dir);
scenario::Entity_Sheet importBook(const std::filesystem::path& dir,
                                  std::vector<std::string>* notes = nullptr);

// "3_MEK.csv" → "MEK", "book-3_MEK.csv" → "MEK": the file name without what leads up to its number,
// the number, and the extension.
std::string sheetNameOf(const std::filesystem::path& file);
// The file a sheet is exported to: "3_MEK.csv", or "3.csv" for a sheet without a name.
std::string sheetFileName(int number, const scenario::Sheet& sheet);

// Comma-separated with CRLF line ends; integers that are 0 stay empty, except Index. A cell is quoted
// when it holds a comma, a semicolon, a tab, a quote or a line break: a spreadsheet's import guesses
// the separator among the first three, and an unquoted one would split the row.
std::string sheetCsv(const scenario::Sheet& sheet);
// Writes one file per sheet into `dir` (created if needed) and returns their paths. Refuses, before
// writing anything, when `dir` holds other sheet files, since importing the folder would pick them up.
std::vector<std::filesystem::path> exportBook(const scenario::Entity_Sheet& book,
                                              const std::filesystem::path& dir);

}  // namespace book
