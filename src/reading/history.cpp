/*
 * Keeps the read pages in a bounded deque, latest last. `shown` replaces, steps back or appends,
 * and `follow` renumbers the rows after the book has changed, matching them by mark.
 */
#include "reading/history.h"

#include <cstdlib>
#include <map>

#include "scenario/row_fingerprint.h"

namespace reading {

void History::shown(HistoryPage page) {
  if (!pages_.empty() && pages_.back().samePlace(page)) {
    pages_.back() = std::move(page);
    return;
  }
  // With rows 4 and 5 held, showing 4 drops 5 and renews 4. With 4 and 9 held, showing 4 is a jump
  // and is appended.
  if (const HistoryPage* before = beforeLast(); before != nullptr && before->samePlace(page) &&
                                                pages_.back().route == page.route &&
                                                pages_.back().row == page.row + 1) {
    pages_.pop_back();
    pages_.back() = std::move(page);
    return;
  }
  pages_.push_back(std::move(page));
  if (pages_.size() > kMostPages) pages_.pop_front();
}

const HistoryPage* History::beforeLast() const {
  // The pointer looks into the deque, so use it before the next change to the pages.
  return pages_.size() < 2 ? nullptr : &pages_[pages_.size() - 2];
}

void History::follow(const scenario::Entity_Sheet& book) {
  std::map<int, std::vector<std::uint64_t>> marks;  // by sheet, made once for all its pages
  for (HistoryPage& page : pages_) {
    if (page.mark == 0 || page.route < 0 || static_cast<std::size_t>(page.route) >= book.sheets.size())
      continue;
    auto [sheet, fresh] = marks.try_emplace(page.route);
    if (fresh) {
      const int rows = static_cast<int>(book.sheets[static_cast<std::size_t>(page.route)].list.size());
      for (int row = 0; row < rows; ++row) sheet->second.push_back(scenario::pageMark(book, page.route, row));
    }
    int found = -1;
    // Among equal marks the nearest row wins, the lower on a tie: from row 5, matches at 3 and 7
    // give 3.
    for (int row = 0; row < static_cast<int>(sheet->second.size()); ++row)
      if (sheet->second[static_cast<std::size_t>(row)] == page.mark &&
          (found < 0 || std::abs(row - page.row) < std::abs(found - page.row)))
        found = row;
    if (found >= 0) page.row = found;
  }
}

}  // namespace reading
