// book/page_moves.h — every way a reader can leave one page of the book: a tap, a timed command, a
// panel's options, a movie and its return, or a command that leaves the route.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

enum class MoveKind {
  Row,     // to row `to` of the same sheet, which may lie outside it
  Leaves,  // out of the route for good: the title, the prologue's hand-over, the hidden route's ending
  Stuck,   // the story never comes back
};

struct Move {
  MoveKind kind = MoveKind::Row;
  int to = -1;
  std::string_view field;    // the field that makes the move; empty for a plain tap
  std::string what;          // for messages: "a tap", "the first option" …
  bool panelOption = false;  // a choice offset, which the checker tests on every row, reached or not
  bool afterEnding = false;  // the return from a heroine's ending movie
  std::string why = {};  // "because Sentaku1 is 「お断りだ！」", or empty for a plain tap of one row
};

// "the first option moves 3 rows, because Sentaku1 is 「お断りだ！」", for a move of the page at `row`.
std::string moveText(const Move& move, int row);

// "Sentaku1 「黙れブタ」, 「お断りだ！」 or 「愛してるよまつり」, or MainText 「まつり重要選択肢」": the
// texts on which the route's first (`option` 1) or second option moves otherwise than always; empty if none.
std::string branchTexts(int route, int option);

// The page at `row` of `sheet`, shown in route `route`. `heroine` is the heroine route whose chapter
// value is 1 while the prologue is read (1 to 5); other routes ignore it.
std::vector<Move> pageMoves(const scenario::Sheet& sheet, int route, int row, int heroine);

// Where a panel's options lead, for every row that shows one (empty for other rows).
std::vector<Move> panelMoves(const scenario::Sheet& sheet, int route, int row, int heroine);

}  // namespace book
