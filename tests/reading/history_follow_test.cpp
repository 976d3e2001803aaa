// The history after the book is edited under it (live reload): its pages follow their rows.
#include <gtest/gtest.h>

#include <string>

#include "reading/history.h"
#include "scenario/row_fingerprint.h"

namespace {

constexpr int kSheet = 1;

scenario::Entity_Sheet book(int rows) {
  scenario::Entity_Sheet b;
  b.sheets.resize(2);
  for (int i = 0; i < rows; ++i) {
    scenario::Param p;
    p.MainText = "文" + std::to_string(i);
    b.sheets[kSheet].list.push_back(p);
  }
  return b;
}

reading::HistoryPage page(const scenario::Entity_Sheet& b, int row) {
  reading::HistoryPage p;
  p.route = kSheet;
  p.row = row;
  // Marked from the book as it stands when the page is shown, so the mark still describes the
  // row's old text after the edit.
  p.mark = scenario::pageMark(b, kSheet, row);
  return p;
}

TEST(HistoryFollow, PagesTakeTheRowsTheirTextMovedToAndARewrittenOneKeepsItsNumber) {
  const auto before = book(20);
  reading::History history;
  for (int row : {5, 6, 7, 12}) history.shown(page(before, row));

  auto after = before;
  auto& rows = after.sheets[kSheet].list;
  // Every row from 2 on moves down by one, so the pages of rows 5, 6 and 7 are found at 6, 7 and
  // 8. The text of row 12 moves to 13 and is then replaced, so nothing matches it and the page
  // stays at 12.
  rows.insert(rows.begin() + 2, scenario::Param{});
  rows[13].MainText = "書き直した文";  // row 12, now 13
  history.follow(after);

  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history.pages()[0].row, 6);
  EXPECT_EQ(history.pages()[1].row, 7);
  EXPECT_EQ(history.pages()[2].row, 8);
  EXPECT_EQ(history.pages()[3].row, 12);
}

}  // namespace
