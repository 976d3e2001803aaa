/*
 * Runs the checks on a scenario book and gathers what they find in one ProblemList, from which
 * checkBook fills the report. It looks at the sheets first, then at each route sheet row by row
 * and as a whole, then follows the paths from the chapter starts and merges the rows they reach. A
 * sheet's index doubles as its route number, so the tables of routes, chapter rows and choice
 * tests are indexed by it, and sheets past the last route are left out of the row loop. Unreached
 * rows can be told only once all paths have been followed.
 */
#include "book/book_check.h"

#include <algorithm>
#include <set>

#include "book/cell_damage.h"
#include "book/music_paths.h"
#include "book/page_moves.h"
#include "book/problem_list.h"
#include "book/row_positions.h"
#include "book/row_words.h"
#include "book/story_paths.h"
#include "book/text_fit.h"
#include "platform/edit_distance.h"
#include "platform/utf.h"
#include "scenario/chapter_rows.h"
#include "scenario/choice_panels.h"
#include "scenario/ending_lines.h"
#include "scenario/routes.h"
#include "scenario/scene_commands.h"
#include "scenario/tables/choice_offsets.h"
#include "state/route_numbers.h"

namespace book {
namespace {

using scenario::Entity_Sheet;
using scenario::Param;
using scenario::Sheet;

constexpr int kRouteSheets = static_cast<int>(scenario::kRoutes.size());
// Index into kChapterRows[route].start; the row found there sets the shortest length a heroine
// sheet may have.
constexpr int kExtraChapter = 7;

// Adds a plain "s" unless n is 1, so 0 gives "0 rows"; it suits only words with a regular plural.
std::string plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A book with too few sheets gets an error but no early return: the sheets that are there are
// still checked, up to the smaller of the two counts.
void checkSheets(const Entity_Sheet& book, ProblemList& problems) {
  const int count = static_cast<int>(book.sheets.size());
  if (count < kRouteSheets) {
    std::string routes;
    for (int r = 0; r < kRouteSheets; ++r) routes += (r == 0 ? "" : ", ") + routeLabel(r);
    problems.error(-1, -1, "",
                   "the book has " + plural(count, "sheet") +
                       "; the game needs nine, one per route in this order: " + routes);
  }
  for (int s = kRouteSheets; s < count; ++s) problems.warning(s, -1, "", "no route shows this sheet");
  for (int s = 0; s < std::min(count, kRouteSheets); ++s) {
    const Sheet& sheet = book.sheets[static_cast<std::size_t>(s)];
    const int rows = static_cast<int>(sheet.list.size());
    // The names are the authors' own, but a route code in the wrong place means the sheets were swapped.
    for (int r = 1; r < kRouteSheets; ++r)
      if (r != s && sheet.name == scenario::kRoutes[static_cast<std::size_t>(r)].code)
        problems.warning(s, -1, "",
                         "this sheet is named after " + routeLabel(r) + " but holds " + routeLabel(s) +
                             ": sheets count by position");
    if (scenario::isHeroineRoute(s)) {
      // The start row is counted from 0, so a sheet must be one row longer than it: if the extra
      // chapter starts at row 100, 100 rows end at row 99 and 101 are needed.
      const int extra = scenario::kChapterRows[static_cast<std::size_t>(s)].start[kExtraChapter];
      if (rows <= extra)
        problems.error(s, -1, "",
                       "the sheet has " + plural(rows, "row") + ", but the extra chapter starts at row " +
                           std::to_string(extra) + ", so it needs at least " + std::to_string(extra + 1));
    } else if (rows == 0) {
      problems.error(s, -1, "", "the sheet is empty, but " + routeLabel(s) + " starts at row 0");
    }
  }
}

// A two-way choice label a few letters from one the route branches on: "お断りだ!" for "お断りだ！".
std::string nearLabel(const std::string& label, const scenario::ChoiceTests& tests,
                      std::string scenario::Param::*field) {
  // An empty label, or one that is not valid UTF-8, becomes an empty text and gets no suggestion.
  const std::u16string text = platform::utf8ToUtf16(label).value_or(u"");
  if (text.empty()) return "";
  for (const scenario::ChoiceTest& test : tests.tests) {
    if (test.field != field) continue;
    const std::u16string known = platform::utf8ToUtf16(test.text).value_or(u"");
    // Distance is counted in UTF-16 units, so a kana is one letter and not three bytes. A known
    // text of 9 units allows 3 edits, one of 5 or fewer allows 1. The first test in table order
    // that is near enough wins, even if a later one is nearer.
    if (platform::editDistance(std::u16string_view(text), std::u16string_view(known),
                               [](char16_t a, char16_t b) { return a == b; }) <=
        std::max<std::size_t>(1, known.size() / 3))
      return std::string(test.text);
  }
  return "";
}

// A test on MainText looks at the page and not at an option's label, so a route with only such
// tests counts as comparing no label.
bool branchesOnLabels(const scenario::ChoiceTests& tests) {
  return std::any_of(tests.tests.begin(), tests.tests.end(), [](const scenario::ChoiceTest& test) {
    return test.field != &scenario::Param::MainText;
  });
}

// Both options of a choice landing on one row make a choice that changes nothing: most often labels
// that differ from the texts the route compares them with. Where a route compares no label at all (MEK)
// or the panel brings labels of its own ("Sentaku3"), such a choice is written so on purpose.
void checkBranches(const scenario::Param& p, int route, int row, const std::vector<Move>& moves,
                   ProblemList& problems) {
  // Relies on the order panelMoves gives: the move of the first option, then that of the second.
  // Anything else is not a two-way choice.
  if (moves.size() < 2 || moves[0].field != "Sentaku1" || moves[1].field != "Sentaku2") return;
  if (moves[0].to != moves[1].to || p.MainText != scenario::kChoiceMarker) return;
  const auto index = static_cast<std::size_t>(route);
  if (!branchesOnLabels(scenario::kSentaku1Offsets[index]) &&
      !branchesOnLabels(scenario::kSentaku2Offsets[index]))
    return;
  // The warning names the texts each option branches on. If only the first option has some, it
  // reads "the first option on ..." followed by "(its second option always moves 3 rows)", the
  // distance being taken from that option's move.
  const std::string first = branchTexts(route, 1), second = branchTexts(route, 2);
  std::string branches;
  if (!first.empty()) branches = "the first option on " + first;
  if (!second.empty()) branches += (first.empty() ? "the second option on " : " and the second on ") + second;
  if (first.empty() || second.empty())
    branches += std::string(" (its ") + (first.empty() ? "first" : "second") + " option always moves " +
                plural(moves[first.empty() ? 0 : 1].to - row, "row") + ")";
  std::string hint;
  // Each label is compared with the tests of its own option; the second is tried only if the first
  // gives no suggestion, so the hint names one text at most.
  std::string near = nearLabel(p.Sentaku1, scenario::kSentaku1Offsets[index], &scenario::Param::Sentaku1);
  if (near.empty())
    near = nearLabel(p.Sentaku2, scenario::kSentaku2Offsets[index], &scenario::Param::Sentaku2);
  if (!near.empty()) hint = " (did you mean 「" + near + "」?)";
  problems.warning(route, row, "Sentaku1",
                   "both options continue at row " + std::to_string(moves[0].to) +
                       ", so the choice does not branch: " + moveText(moves[0], row) + ", and " +
                       moveText(moves[1], row) + ". " + routeLabel(route) + " branches " + branches +
                       "; labels are compared letter for letter" + hint);
}

// Reports choice targets outside the sheet, and hands the first round of moves to checkBranches.
void checkPanels(const Sheet& sheet, int route, int row, ProblemList& problems) {
  const int size = static_cast<int>(sheet.list.size());
  // Field and target pairs already told for this row: if all five prologue rounds lead to the same
  // bad row, there is one error and not five.
  std::set<std::pair<std::string_view, int>> told;
  // On the prologue the moves are worked out for each heroine number from 1 to 5, since the number
  // is an input of panelMoves; other routes need a single round.
  for (int heroine = 1; heroine <= (route == state::kPrologue ? 5 : 1); ++heroine) {
    const std::vector<Move> moves = panelMoves(sheet, route, row, heroine);
    if (heroine == 1) checkBranches(sheet.list[static_cast<std::size_t>(row)], route, row, moves, problems);
    for (const Move& move : moves) {
      // Valid targets run from 0 to size - 1: in a sheet of 100 rows, 99 passes, while 100 is past
      // the end and -1 before the start.
      if (move.to >= 0 && move.to < size) continue;
      if (!told.emplace(move.field, move.to).second) continue;
      problems.error(route, row, move.field,
                     moveText(move, row) + ", to row " + std::to_string(move.to) +
                         (move.to < 0 ? ", before the first row of the sheet"
                                      : ", past the end of the sheet (" + plural(size, "row") + ")"));
    }
  }
}

// Only these five fields count as something to see; a row that fills just other fields, such as
// Sentaku1, is still an empty page.
bool showsNothing(const Param& p) {
  return p.MainText.empty() && p.Haikei1.empty() && p.Haikei2.empty() && p.ManageScene.empty() &&
         p.Else.empty();
}

// After a heroine's ending movie the closing sequence shows its lines from Else as centred text, up to
// the closing message; a page there that shows nothing at all has lost its line.
void checkClosingSequence(const Sheet& sheet, int route, int edRow, ProblemList& problems) {
  // The check goes ahead only if the movie row has exactly one move and that move is marked as
  // following an ending.
  const std::vector<Move> afterMovie = pageMoves(sheet, route, edRow, 0);
  if (afterMovie.size() != 1 || !afterMovie[0].afterEnding) return;
  const int size = static_cast<int>(sheet.list.size());
  // Rows already visited; a sequence that loops back to one of them ends the walk instead of
  // running for ever.
  std::set<int> seen;
  for (int row = afterMovie[0].to; row >= 0 && row < size && seen.insert(row).second;) {
    const Param& p = sheet.list[static_cast<std::size_t>(row)];
    if (p.Else == scenario::kClosingWord) return;
    if (showsNothing(p))
      problems.error(route, row, "Else",
                     "the closing sequence after the ending movie at row " + std::to_string(edRow) +
                         " shows an empty page here; its ending line belongs in Else");
    // The sequence is followed only while it goes one way.
    std::set<int> next;
    for (const Move& move : pageMoves(sheet, route, row, 0)) {
      // A move of another kind has no row to follow here, so the walk stops without a problem.
      if (move.kind != MoveKind::Row) return;
      next.insert(move.to);
    }
    // Targets are gathered in a set, so two moves that both go to row 12 still count as one way.
    // Targets 12 and 15, or no move at all, end the walk.
    if (next.size() != 1) return;
    row = *next.begin();
  }
}

void checkEndings(const Sheet& sheet, int route, ProblemList& problems) {
  for (int row = 0; row < static_cast<int>(sheet.list.size()); ++row) {
    const Param& p = sheet.list[static_cast<std::size_t>(row)];
    if (p.ManageScene == scenario::kEndingMovieWord) checkClosingSequence(sheet, route, row, problems);
    // An ending line in MainText is accepted when Else holds the very same text.
    if (scenario::findEndingLine(route, p.MainText) != nullptr && p.Else != p.MainText)
      problems.error(route, row, "MainText",
                     "an ending line of " + routeLabel(route) +
                         " shows as centred text only from Else; here it would be an ordinary page");
  }
}

// Groups neighbouring unreached rows into one warning. With rows 0 and 3 of five reached, it warns
// of rows 1 to 2 and of row 4, and adds 3 to count. The count is added to and not reset, so the
// caller must start it at zero.
void warnUnreached(int sheet, const std::vector<bool>& reached, ProblemList& problems, int& count) {
  const int size = static_cast<int>(reached.size());
  for (int row = 0; row < size;) {
    if (reached[static_cast<std::size_t>(row)]) {
      ++row;
      continue;
    }
    int last = row;
    while (last + 1 < size && !reached[static_cast<std::size_t>(last + 1)]) ++last;
    count += last - row + 1;
    problems.warning(sheet, row, "",
                     last == row
                         ? "no path reaches this row"
                         : "no path reaches rows " + std::to_string(row) + " to " + std::to_string(last));
    row = last + 1;
  }
}

}  // namespace

// Parts that do not apply are left out: a warning on row 7 of sheet 2, with no sheet name, field
// or hint, reads "2:7: warning: " and the message. A negative sheet gives "book".
std::string Problem::text() const {
  std::string out =
      sheet < 0 ? "book" : std::to_string(sheet) + (sheetName.empty() ? "" : " (" + sheetName + ")");
  if (row >= 0) out += ":" + std::to_string(row);
  out += ": ";
  if (severity == Severity::Warning) out += "warning: ";
  if (!field.empty()) out += field + ": ";
  return out + message + (hint.empty() ? "" : " (" + hint + ")");
}

int CheckReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                        [](const Problem& p) { return p.severity == Severity::Error; }));
}

// Severity has two values, so whatever is not an error is a warning.
int CheckReport::warnings() const {
  return static_cast<int>(problems.size()) - errors();
}

// Errors are counted even when there are none, warnings only when there are some: "0 errors, 2
// warnings", but "1 error" alone.
std::string CheckReport::summary() const {
  std::string out = "checked " + plural(sheets, "sheet") + ", " + plural(rows, "row") + ", " +
                    plural(chapterStarts, "chapter start") + ", " + plural(paths, "path") + ": ";
  if (problems.empty()) return out + "no problems";
  out += plural(errors(), "error");
  if (warnings() > 0) out += ", " + plural(warnings(), "warning");
  return out;
}

CheckReport checkBook(const Entity_Sheet& book, const CheckOptions& options) {
  ProblemList problems(book);
  CheckReport report;
  report.sheets = static_cast<int>(book.sheets.size());
  for (const Sheet& sheet : book.sheets) report.rows += static_cast<int>(sheet.list.size());

  checkSheets(book, problems);
  const int routeSheets = std::min(report.sheets, kRouteSheets);
  for (int s = 0; s < routeSheets; ++s) {
    const Sheet& sheet = book.sheets[static_cast<std::size_t>(s)];
    for (int row = 0; row < static_cast<int>(sheet.list.size()); ++row) {
      checkRowWords(problems, s, row, sheet.list[static_cast<std::size_t>(row)]);
      checkCellDamage(problems, s, row, sheet.list[static_cast<std::size_t>(row)]);
      checkPanels(sheet, s, row, problems);
    }
    // The built book may hold fewer sheets than this one; a sheet it lacks is checked with a null
    // pointer, as when no built book is given.
    const bool built = options.builtBook != nullptr && s < static_cast<int>(options.builtBook->sheets.size());
    checkRowPositions(problems, book, s,
                      built ? &options.builtBook->sheets[static_cast<std::size_t>(s)] : nullptr);
    if (scenario::isHeroineRoute(s)) checkEndings(sheet, s, problems);
  }
  if (options.textFit != nullptr) checkTextFit(book, *options.textFit, problems);

  // One flag per row of each route sheet, shared by all chapter starts: a row counts as reached if
  // at least one path comes by it.
  std::vector<std::vector<bool>> reached(static_cast<std::size_t>(routeSheets));
  for (int s = 0; s < routeSheets; ++s)
    reached[static_cast<std::size_t>(s)].assign(book.sheets[static_cast<std::size_t>(s)].list.size(), false);
  for (const ChapterStart& start : chapterStarts(book)) {
    ++report.chapterStarts;
    const PathResult result = followPaths(book, start, problems);
    report.paths += result.branches;
    // The result is indexed by the rows of the start's own sheet and written without a bounds
    // check, so it must not be longer than that sheet.
    auto& seen = reached[static_cast<std::size_t>(start.sheet)];
    for (std::size_t row = 0; row < result.reached.size(); ++row)
      if (result.reached[row]) seen[row] = true;
  }
  checkMusic(book, problems);
  for (int s = 0; s < routeSheets; ++s) {
    int unreached = 0;
    // A list that is thrown away: the unreached rows are counted for the report even when the
    // option to warn about them is off.
    ProblemList quiet(book);
    warnUnreached(s, reached[static_cast<std::size_t>(s)], options.unreachedRows ? problems : quiet,
                  unreached);
    report.unreachedRows += unreached;
  }

  // Must come after the last check, since findings added later would not be in the report.
  report.problems = problems.take();
  return report;
}

}  // namespace book
