// tests/book/minimal_book.h — the smallest book the checker passes: nine sheets, the heroine sheets as
// long as their extra chapters need, a page and a way back to the title at every chapter start, and the
// prologue's flower panel with one branch per heroine, each handing over to her route.
#pragma once

#include <string>

#include "scenario/chapter_rows.h"
#include "scenario/entity_sheet.h"

namespace book_testing {

inline scenario::Param page(std::string text) {
  scenario::Param p;
  p.MainText = std::move(text);
  return p;
}

inline scenario::Param command(std::string elseWord) {
  scenario::Param p;
  p.Else = std::move(elseWord);
  return p;
}

inline scenario::Entity_Sheet minimalBook() {
  scenario::Entity_Sheet book;
  book.sheets.resize(9);
  const char* names[] = {"prologue", "MTR", "MHM", "MEK", "AYM", "NNN", "TEA", "YKM", "GRD"};
  for (int s = 0; s < 9; ++s) book.sheets[s].name = names[s];

  // The flower panel at row 1 moves 1 (MTR), 6 (MHM), 12 (AYM), 17 (MEK) or 22 (NNN) rows.
  auto& prologue = book.sheets[0].list;
  prologue.resize(24);
  prologue[0] = page("春の朝。");
  prologue[1] = command("SentakuP");
  prologue[2] = page("マツリカの咲く道。");
  for (int branch : {3, 7, 13, 18, 23}) prologue[branch] = command("GoMain");

  for (int route = 1; route <= 5; ++route) {
    const auto& chapters = scenario::kChapterRows[route];
    auto& list = book.sheets[route].list;
    list.resize(chapters.start[7] + 1);
    for (int chapter = 1; chapter <= 7; ++chapter) {
      const int start = chapter == 1 ? 0 : chapters.start[chapter];
      list[start] = page("第" + std::to_string(chapter) + "章");
      if (chapter < 7)
        list[start + 1] = command("Title");
      else
        list[start].Else = "Title";
    }
  }

  for (int route = 6; route <= 8; ++route) {
    book.sheets[route].list = {page("おまけ"), command("Title")};
  }
  return book;
}

}  // namespace book_testing
