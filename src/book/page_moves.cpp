/*
 * Works out where one page can lead by testing its fields in the order they take effect. Else
 * commands that load a scene or move on come first, then the movie; each of these is the page's
 * single move. Otherwise the panel's options, a timed move and a tap are gathered together.
 * Targets are plain row arithmetic and may fall outside the sheet, so the caller has to test them
 * before indexing. Each move also carries its field and reason, from which moveText builds a
 * sentence.
 */
#include "book/page_moves.h"

#include <optional>

#include "book/row_words.h"
#include "platform/word_table.h"
#include "scenario/chapter_rows.h"
#include "scenario/choice_panels.h"
#include "scenario/else_words.h"
#include "scenario/eye_catches.h"
#include "scenario/important_choices.h"
#include "scenario/pv_route_movies.h"
#include "scenario/routes.h"
#include "scenario/scene_commands.h"
#include "scenario/tables/choice_offsets.h"
#include "scenario/tables/jump_words.h"
#include "state/route_numbers.h"

namespace book {
namespace {

using scenario::Param;

// The hidden route's ending movie leaves for the title instead of coming back.
constexpr int kHiddenRoute = 8;

// A word that is not in the table gives an empty optional, which compares unequal to every
// command, so callers can test the result without unwrapping it.
std::optional<scenario::ElseCommand> elseCommand(std::string_view word) {
  const std::optional<scenario::ElseWord> command = platform::lookup(scenario::kElseCommands, word);
  return command ? std::optional(command->command) : std::nullopt;
}

// Move keeps `field` as a view, so it must point at text that outlives the move; the callers here
// pass literals.
Move toRow(int to, std::string_view field, std::string what, std::string why = "") {
  Move move{MoveKind::Row, to, field, std::move(what)};
  move.why = std::move(why);
  return move;
}

std::string because(std::string_view field, std::string_view value) {
  return "because " + std::string(field) + " is \"" + std::string(value) + "\"";
}

std::string_view fieldName(std::string Param::*field) {
  if (field == &Param::Sentaku1) return "Sentaku1";
  if (field == &Param::Sentaku2) return "Sentaku2";
  return "MainText";
}

std::string inCorners(std::string_view text) {
  return "「" + std::string(text) + "」";
}

// `route` is not checked here: panelMoves comes only with heroine routes, and branchTexts tests
// the range first. Any option but 1 means the second.
const scenario::ChoiceTests& choiceTests(int route, int option) {
  const auto index = static_cast<std::size_t>(route);
  return option == 1 ? scenario::kSentaku1Offsets[index] : scenario::kSentaku2Offsets[index];
}

// One option of a two-way panel, with the test that decides how far it moves.
Move optionMove(const Param& p, int route, int row, int option) {
  const scenario::ChoiceTests& tests = choiceTests(route, option);
  const std::string_view field = option == 1 ? "Sentaku1" : "Sentaku2";
  Move move = toRow(row + scenario::choiceOffset(tests, p), field,
                    option == 1 ? "the first option" : "the second option");
  move.panelOption = true;
  // The reason takes one of three forms: the test that held, a route with no tests for this
  // option, or tests of which none held.
  if (const scenario::ChoiceTest* held = scenario::heldChoiceTest(tests, p)) {
    move.why = "because " + std::string(fieldName(held->field)) + " is " + inCorners(held->text);
  } else if (tests.tests.empty()) {
    move.why = "as every " + std::string(option == 1 ? "first" : "second") + " option in " +
               routeLabel(route) + " does";
  } else {
    const std::string& label = option == 1 ? p.Sentaku1 : p.Sentaku2;
    move.why = "because " + std::string(field) + " " + (label.empty() ? "is empty" : inCorners(label)) +
               (label.empty() ? ", " : " is ") + "none of the texts " + routeLabel(route) + " branches on";
  }
  return move;
}

Move leaves(std::string_view field, std::string what) {
  return {MoveKind::Leaves, -1, field, std::move(what)};
}

// "MovieR" picks its sequence by the chapter values: the heroine whose value is set plays her opening
// (value 1) or her ending; while the prologue is read her value is still 1.
Move movieReturn(int route, int row, int heroine) {
  constexpr std::string_view field = "ManageScene";
  // Settled before the heroine test below, which decides whether a route may index the movie
  // table.
  if (route == kHiddenRoute) return leaves(field, "the hidden route's ending movie");
  const int movieRoute = route == state::kPrologue ? heroine : route;
  if (!scenario::isHeroineRoute(movieRoute))
    return {MoveKind::Stuck, -1, field, "the movie scene has no movie for " + routeLabel(route)};
  // The table begins with route 1, so route 3 uses entry 2; kRoutes, by contrast, is indexed by
  // the route number itself.
  const auto& movies = scenario::kRouteMovies[static_cast<std::size_t>(movieRoute - 1)];
  const int chapter = route == state::kPrologue ? 1 : scenario::chapterOfRow(route, row);
  // Comes before the chapter is looked at, so the special row moves on by its own advance even in
  // chapter 1, where other movies lead to row 0.
  if (movies.specialMovie != nullptr && row == movies.specialRow)
    return toRow(row + scenario::kSpecialMovieAdvance, field, "the special movie",
                 "as the special movie of row " + std::to_string(row) + " does");
  if (chapter == 1)
    return toRow(0, field, "the opening movie", "since an opening movie starts the route again at row 0");
  Move back = toRow(row + movies.endingAdvance, field, "the ending movie",
                    "as the ending movie of " + routeLabel(movieRoute) + " does");
  // Only this return sets the flag; the opening and the special movie leave it false.
  back.afterEnding = true;
  return back;
}

// Finds the branch through the chapter that kRoutes gives for the heroine. With no heroine or no
// matching branch the offset is 0, and the panel leads back to its own row.
int flowerOffset(int heroine) {
  if (!scenario::isHeroineRoute(heroine)) return 0;
  const auto chosen = scenario::kRoutes[static_cast<std::size_t>(heroine)].chapter;
  for (const auto& branch : scenario::kSentakuPOffsets)
    if (branch.chapter == chosen) return branch.offset;
  return 0;
}

// How far the frame driver moves a page that waits, by its first waiting state in the driver's order.
std::optional<Move> timedMove(int route, int row, const Param& p) {
  // A row can match several of these tests, and the first match decides. A timed ManageScene
  // therefore wins over "Dark" in Else, which is reached only when nothing above applies.
  const std::optional<scenario::SceneCommand> command = scenario::findSceneCommand(p.ManageScene);
  // "CGS" and "EndS", the eye-catches and "Dark" all end one row on.
  const std::string why = because("ManageScene", p.ManageScene);
  if (command && command->setCGSF) return toRow(row + 1, "ManageScene", "the timed command", why);
  if (scenario::isEyeCatchWord(route, p.ManageScene))
    return toRow(row + 1, "ManageScene", "the eye-catch", why);
  if (command && command->setSceneF) {
    // A wait that ends in NextPageGo moves as far as the ManageScene word says, just as a tap
    // does; other waits use the count in the command's own entry.
    const int rows =
        command->end == scenario::WaitEnd::NextPageGo ? scenario::rowsToMove(p.ManageScene) : command->rows;
    return toRow(row + rows, "ManageScene", "the timed command", why);
  }
  if (elseCommand(p.Else) == scenario::ElseCommand::Dark)
    return toRow(row + 1, "Else", "the darkening", because("Else", p.Else));
  return std::nullopt;
}

}  // namespace

// Meant for Row moves, since the others hold -1 in `to` and would read as going back. From row 10,
// a target of 7 gives "goes back 3 rows" and 11 gives "moves 1 row".
std::string moveText(const Move& move, int row) {
  const int rows = move.to - row;
  const int count = rows < 0 ? -rows : rows;
  const std::string size = std::to_string(count) + (count == 1 ? " row" : " rows");
  std::string out = rows == 0  ? move.what + " shows the same page again"
                    : rows < 0 ? move.what + " goes back " + size
                               : move.what + " moves " + size;
  return move.why.empty() ? out : out + ", " + move.why;
}

std::string branchTexts(int route, int option) {
  if (route < 0 || route >= static_cast<int>(scenario::kSentaku1Offsets.size())) return "";
  std::string out;
  std::string Param::*lastField = nullptr;
  const auto& tests = choiceTests(route, option).tests;
  // The separators rely on tests of one field standing next to each other. Three texts A, B, C on
  // Sentaku1 and then D on MainText come out as Sentaku1 A, B or C, or MainText D, each text in
  // corner brackets.
  for (std::size_t i = 0; i < tests.size(); ++i) {
    const scenario::ChoiceTest& test = tests[i];
    const bool lastOfField = i + 1 == tests.size() || tests[i + 1].field != test.field;
    if (test.field != lastField) {
      if (lastField != nullptr) out += ", or ";
      out += std::string(fieldName(test.field)) + " ";
    } else {
      out += lastOfField ? " or " : ", ";
    }
    out += inCorners(test.text);
    lastField = test.field;
  }
  return out;
}

std::vector<Move> panelMoves(const scenario::Sheet& sheet, int route, int row, int heroine) {
  const Param& p = sheet.list[static_cast<std::size_t>(row)];
  std::vector<Move> moves;
  if (scenario::isHeroineRoute(route) &&
      (p.MainText == scenario::kChoiceMarker || scenario::isImportantChoiceWord(route, p.Else))) {
    moves.push_back(optionMove(p, route, row, 1));
    moves.push_back(optionMove(p, route, row, 2));
  }
  // The flower panel gives a single move, not one per option, because the heroine is already
  // settled by the caller. The two flags are panelOption, true, and afterEnding, false.
  if (route == state::kPrologue && p.Else == scenario::kFlowerPanelWord)
    moves.push_back({MoveKind::Row, row + flowerOffset(heroine), "Else", "the flower panel", true, false,
                     "because the route chosen on the title is " + routeLabel(heroine)});
  return moves;
}

// `row` must lie inside the sheet. The result is empty when a command turns the tap off and
// neither a panel nor a timed move applies.
std::vector<Move> pageMoves(const scenario::Sheet& sheet, int route, int row, int heroine) {
  const Param& p = sheet.list[static_cast<std::size_t>(row)];
  const std::optional<scenario::ElseCommand> command = elseCommand(p.Else);

  // Else runs after ManageScene, so its scene loads win over the movie's.
  if (command == scenario::ElseCommand::Title) return {leaves("Else", "the return to the title")};
  if (command == scenario::ElseCommand::DarkGo) {
    // The prologue's hand-over is read from the row "DarkGo" moved to, and loads the movie last.
    const bool next = row + 1 < static_cast<int>(sheet.list.size());
    // With "DarkGo" on row 20 and the hand-over on row 21, the move out is told for row 20
    // already, and no move to 21 is given. On the last row there is nothing to look ahead to, and
    // the target lies one past the end.
    if (route == state::kPrologue && next &&
        sheet.list[static_cast<std::size_t>(row + 1)].Else == scenario::kHandOverWord)
      return {leaves("Else", "the hand-over to the route's opening")};
    return {toRow(row + 1, "Else", "\"DarkGo\"")};
  }
  if (route == state::kPrologue && p.Else == scenario::kHandOverWord)
    return {leaves("Else", "the hand-over to the route's opening")};
  if (p.ManageScene == scenario::kEndingMovieWord) return {movieReturn(route, row, heroine)};

  std::vector<Move> moves = panelMoves(sheet, route, row, heroine);
  // Read before the timed move is added; otherwise that move would pass for a panel and take the
  // tap away.
  const bool panel = !moves.empty();
  if (std::optional<Move> timed = timedMove(route, row, p)) moves.push_back(std::move(*timed));
  const std::optional<scenario::SceneCommand> scene = scenario::findSceneCommand(p.ManageScene);
  // A timed command that does not set nextPageOff leaves both ways open: the reader may tap or
  // wait, and the two can lead to different rows.
  const bool nextPageOff = (scene && scene->nextPageOff) || command == scenario::ElseCommand::Dark;
  // A panel covers the page: only its options move on.
  if (!panel && !nextPageOff) {
    const int rows = scenario::rowsToMove(p.ManageScene);
    moves.push_back(toRow(row + rows, rows > 1 ? "ManageScene" : "", "a tap",
                          rows > 1 ? because("ManageScene", p.ManageScene) : ""));
  }
  return moves;
}

}  // namespace book
