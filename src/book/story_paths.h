// book/story_paths.h — follows every path a reader can take from a chapter start, and reports where a
// path leaves its sheet, runs past its end, waits forever or loops without ever leaving the route.
#pragma once

#include <string>
#include <vector>

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

struct ChapterStart {
  int sheet;
  int row;
  int heroine;        // the chosen heroine while the prologue is read, else 0
  std::string label;  // "the chapter 3 start of MTR (row 262)"
};

// Heroine chapters 1 to 7 at their start rows; the prologue at row 0 once for each heroine, since it
// is read with her chapter value at 1; TEA, YKM and GRD at row 0.
std::vector<ChapterStart> chapterStarts(const scenario::Entity_Sheet& book);

struct PathResult {
  int branches = 0;           // 1, plus one for every further way a page of the path branches
  std::vector<bool> reached;  // by row of the start's sheet
};

PathResult followPaths(const scenario::Entity_Sheet& book, const ChapterStart& start, ProblemList& problems);

}  // namespace book
