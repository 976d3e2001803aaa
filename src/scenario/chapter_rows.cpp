/*
 * Maps a row to the chapter whose inclusive range holds it.
 */
#include "scenario/chapter_rows.h"

namespace scenario {

int chapterOfRow(int route, int row) {
  const auto& ranges = kChapterRows[static_cast<std::size_t>(route)].range;
  for (int chapter = 1; chapter <= 6; ++chapter) {
    const RowRange& r = ranges[static_cast<std::size_t>(chapter)];
    if (row >= r.first && row <= r.last) return chapter;
  }
  // MTR row 497 lands here, between 496 and 499.
  return 7;
}

}  // namespace scenario
