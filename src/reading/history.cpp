#include "reading/history.h"

namespace reading {

void History::shown(HistoryPage page) {
  if (!pages_.empty() && pages_.back().samePlace(page)) {
    pages_.back() = std::move(page);
    return;
  }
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
  return pages_.size() < 2 ? nullptr : &pages_[pages_.size() - 2];
}

}  // namespace reading
