// book/problem_source.h — where the author edits what a problem of the checker is about: the sheet's
// export below book/ and its spreadsheet row, as import and the window's problems panel name them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "book/book_check.h"
#include "scenario/entity_sheet.h"

namespace book {

struct ProblemSource {
  std::filesystem::path file;  // the sheet's export, below `sheetDir`
  int row = -1;                // the spreadsheet row (the header is row 1); -1: the sheet as a whole
  int line = -1;               // the file's line where that row begins (a cell's line breaks count)
};

class ProblemSources {
 public:
  // `sheetDir` is the folder of the exports, usually the content's book/.
  ProblemSources(const scenario::Entity_Sheet& book, std::filesystem::path sheetDir);

  // None for a problem of the book as a whole, or of a sheet whose export is not there.
  std::optional<ProblemSource> of(const Problem& problem);
  // "book/1_MTR.csv:643: ", the folder's name and the spreadsheet row; empty where `of` is none.
  std::string prefix(const Problem& problem);

 private:
  const std::vector<int>& recordLines(const std::filesystem::path& file);

  const scenario::Entity_Sheet& book_;
  std::filesystem::path sheetDir_;
  std::map<std::filesystem::path, std::vector<int>> lines_;  // by file: the line each record starts at
};

}  // namespace book
