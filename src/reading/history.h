// reading/history.h — the pages read in this visit of the game, latest last, for the player to read again.
// It follows the way to the page on screen: a step back takes the page stepped back from off again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace reading {

struct HistoryPage {
  int route = 0;
  int row = 0;
  std::u16string text;             // as shown: the story text, a centred text, or a choice's options
  std::vector<std::string> voice;  // the clips of the page's voice line; empty: none
  bool choice = false;             // the page offered a choice
  std::uint64_t mark = 0;          // what its row says (scenario::pageMark), to follow it; 0: unknown

  bool samePlace(const HistoryPage& other) const { return route == other.route && row == other.row; }
};

class History {
 public:
  static constexpr std::size_t kMostPages = 200;

  // A page as it was presented. The same page again (a reload) replaces the last one; the page before
  // the last, one row up, is a step back and takes the last off.
  void shown(HistoryPage page);

  const std::deque<HistoryPage>& pages() const { return pages_; }
  std::size_t size() const { return pages_.size(); }
  // The page read just before the one on screen; null when there is none.
  const HistoryPage* beforeLast() const;
  void clear() { pages_.clear(); }
  // The book was edited under the pages (live reload): each page takes the row of its sheet that says
  // what its row said, the nearest its old one; a page whose row is gone keeps its old number.
  void follow(const scenario::Entity_Sheet& book);

 private:
  std::deque<HistoryPage> pages_;
};

}  // namespace reading
