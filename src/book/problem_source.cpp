/*
 * Leads from a problem's sheet and row to the export file, the spreadsheet row and the line in the
 * file. ProblemSources::of does the lookup and prefix shortens its result for messages. Record
 * starts are read once per file and kept as long as the object lives, so later edits to a file do
 * not change its lines.
 */
#include "book/problem_source.h"

#include <fstream>
#include <iterator>

#include "book/sheet_files.h"

namespace book {
namespace {

// The line each record of a CSV or TSV text starts at, counting from 1: a quoted cell may hold line
// breaks, so after one the spreadsheet's row and the file's line part.
std::vector<int> recordStarts(const std::string& text) {
  std::vector<int> starts{1};
  int line = 1;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A doubled quote inside a cell flips this twice and so changes nothing.
    if (c == '"') quoted = !quoted;
    if (c != '\n' && c != '\r') continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++line;
    if (!quoted) starts.push_back(line);
  }
  return starts;
}

}  // namespace

ProblemSources::ProblemSources(const scenario::Entity_Sheet& book, std::filesystem::path sheetDir)
    : book_(book), sheetDir_(std::move(sheetDir)) {}

const std::vector<int>& ProblemSources::recordLines(const std::filesystem::path& file) {
  auto found = lines_.find(file);
  if (found != lines_.end()) return found->second;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return lines_.emplace(file, recordStarts(text)).first->second;
}

std::optional<ProblemSource> ProblemSources::of(const Problem& problem) {
  if (problem.sheet < 0 || problem.sheet >= static_cast<int>(book_.sheets.size())) return std::nullopt;
  const std::filesystem::path file =
      sheetDir_ / sheetFileName(problem.sheet, book_.sheets[static_cast<std::size_t>(problem.sheet)]);
  // With an error code the test returns false on failure instead of throwing.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
  ProblemSource source{file, -1, 1};
  if (problem.row >= 0) {
    // Row 0 is the first below the header.
    source.row = problem.row + 2;
    const std::vector<int>& lines = recordLines(file);
    // Record 0 is the header, so problem row 1 is record 2 and spreadsheet row 3. If the file
    // holds fewer records, the spreadsheet row stands in for the line.
    const auto record = static_cast<std::size_t>(problem.row + 1);
    source.line = record < lines.size() ? lines[record] : source.row;
  }
  return source;
}

std::string ProblemSources::prefix(const Problem& problem) {
  const std::optional<ProblemSource> source = of(problem);
  if (!source) return "";
  const std::string name = (sheetDir_.filename() / source->file.filename()).generic_string();
  return name + (source->row >= 0 ? ":" + std::to_string(source->row) : "") + ": ";
}

}  // namespace book
