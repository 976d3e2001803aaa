/*
 * Starts a run at a chosen page instead of the title. First pageStartProblem checks how the
 * options fit together and fills a PageStart; then openPage checks it against the routes and the
 * scenario book, writes the process state as if the player had come there by the buttons, and
 * loads the scene. Problems of the first step come back as text, those of the second are thrown as
 * BadPageStart. The second step relies on the first: it takes for granted that a row or a chapter
 * is set and that the row is not negative.
 */
#include "game/page_start.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/program.h"
#include "game/read_along.h"
#include "platform/log.h"
#include "reading/reader.h"
#include "scenario/chapter_rows.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"

namespace game {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts are needed because tolower is undefined for negative values, which bytes
           // beyond ASCII have where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const scenario::Route* routeNamed(std::string_view name) {
  // The prologue is matched by this word and not by a code. Routes with an empty code are passed
  // over below, or an empty name would match them.
  if (sameLetters(name, "prologue")) return &scenario::kRoutes[0];
  for (const scenario::Route& route : scenario::kRoutes)
    if (!route.code.empty() && sameLetters(name, route.code)) return &route;
  return nullptr;
}

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and is refused, as are an empty text
  // and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string routeName(const scenario::Route& route) {
  return route.number == 0 ? std::string("the prologue") : std::string(route.code);
}

constexpr std::string_view kHeroines = "MTR, MHM, MEK, AYM or NNN";

std::string heroineMissing() {
  return "--route prologue needs --heroine: the prologue is read for the heroine whose first day was chosen "
         "(" +
         std::string(kHeroines) + "), as in --route prologue --heroine MTR --row 31";
}

// The heroine route the prologue is read for, as her first-day button chooses it.
const scenario::Route& prologueHeroine(const PageStart& start) {
  if (start.heroine.empty()) throw BadPageStart(heroineMissing());
  const scenario::Route* heroine = routeNamed(start.heroine);
  // A route that exists but is not a heroine's is refused just like an unknown name.
  if (heroine == nullptr || !scenario::isHeroineRoute(heroine->number))
    throw BadPageStart("--heroine: no heroine \"" + start.heroine + "\"; the heroines' routes are " +
                       std::string(kHeroines));
  return *heroine;
}

}  // namespace

std::optional<std::string> pageStartProblem(const std::optional<std::string>& route,
                                            const std::optional<std::string>& row,
                                            const std::optional<std::string>& chapter,
                                            const std::optional<std::string>& heroine, PageStart& start) {
  // Without --route the other options have nothing to apply to; with none of them given, `start`
  // stays as it was and there is no problem to report.
  if (!route) {
    if (row || chapter) return std::string(row ? "--row" : "--chapter") + " needs --route";
    if (heroine) return std::string("--heroine needs --route prologue");
    return std::nullopt;
  }
  if (heroine && !sameLetters(*route, "prologue"))
    return "--heroine is for --route prologue only: " + *route + " is read for itself";
  if (!heroine && sameLetters(*route, "prologue")) return heroineMissing();
  if (row && chapter) return "--row and --chapter both say where to start; give one";
  if (!row && !chapter) return "--route needs --row or --chapter";
  start.route = *route;
  start.heroine = heroine.value_or("");
  if (row) {
    start.row = wholeNumber(*row);
    // "-1" parses as a number, so the sign is checked apart. The upper bound depends on the
    // route's sheet and is left to openPage.
    if (!start.row || *start.row < 0) return "--row must be a row number, 0 or more, got \"" + *row + "\"";
  } else {
    start.chapter = wholeNumber(*chapter);
    // Only the form is checked here: "9" passes and is refused by openPage, which knows the route.
    if (!start.chapter) return "--chapter must be a chapter value, 1 to 7, got \"" + *chapter + "\"";
  }
  return std::nullopt;
}

void openPage(Program& program, const PageStart& start) {
  const scenario::Route* route = routeNamed(start.route);
  if (route == nullptr)
    throw BadPageStart("--route: no route \"" + start.route +
                       "\"; the routes are prologue, MTR, MHM, MEK, AYM, NNN, TEA, YKM and GRD");
  if (route->number != 0 && !start.heroine.empty())
    throw BadPageStart("--heroine is for --route prologue only: " + routeName(*route) +
                       " is read for itself");
  state::ProcessState& state = program.state();
  // Earlier title choices, page position and fades must not mix with the new start. The checks
  // below come after this, so a start they refuse leaves these values cleared.
  state.Title = {};
  state.Main.RootInt = 0;
  state.Main.I = 0;
  state.fades = {};
  if (start.chapter) {
    if (!scenario::isHeroineRoute(route->number))
      throw BadPageStart("--chapter: " + routeName(*route) +
                         " has no chapters; it is entered at a row: use --row");
    if (*start.chapter < 1 || *start.chapter > 7)
      throw BadPageStart("--chapter: " + routeName(*route) +
                         " has chapters 1 to 7 (days 1 to 4, the bad "
                         "fourth day, the true fourth day, the extra chapter), got " +
                         std::to_string(*start.chapter));
    // As the chapter buttons leave it: day 1 begins with the shared prologue, every other chapter at
    // its first row, which the route scene finds itself.
    state.Title.*(route->chapter) = *start.chapter;
    // Chapter 1 sets this and so loads the prologue's scene at the end; chapter 3 clears it and
    // loads the route's own.
    state.Title.ProBool = *start.chapter == 1;
  } else {
    const auto book = scenario::loadScenarioBook(program.engine());
    const auto sheet = static_cast<std::size_t>(route->number);
    // A route whose sheet is not in the book counts as having no rows, so every row is refused.
    // With 40 rows, 0 to 39 pass.
    const std::size_t rows = sheet < book->sheets.size() ? book->sheets[sheet].list.size() : 0;
    if (static_cast<std::size_t>(*start.row) >= rows)
      throw BadPageStart("--row: " + routeName(*route) + " (sheet " + std::to_string(route->number) +
                         ") has " +
                         (rows == 0 ? std::string("no rows") : "rows 0 to " + std::to_string(rows - 1)) +
                         ", got " + std::to_string(*start.row));
    const scenario::Route* heroine = route->number == 0 ? &prologueHeroine(start) : nullptr;
    state.Main.RootInt = route->number;
    state.Main.I = *start.row;
    if (heroine != nullptr) {
      // As the heroine's first-day button leaves it: her chapter value 1, the prologue before it.
      state.Title.ProBool = true;
      // The route's `chapter` is a pointer to member, so this writes that heroine's own chapter
      // field of the title state.
      state.Title.*(heroine->chapter) = 1;
    } else if (scenario::isHeroineRoute(route->number)) {
      // The chapter value is worked out from the row, so that the two agree.
      state.Title.*(route->chapter) = scenario::chapterOfRow(route->number, *start.row);
    } else {
      state.Title.*(route->chapter) = 1;
    }
    // Finds the fades and music that turning the pages up to this row would have left, since
    // opening the row directly skips those pages.
    const ReadAlong along =
        readAlong(book->sheets[sheet], route->number, heroine != nullptr ? heroine->number : 0, *start.row);
    if (!along.reached)
      program.engine().log().write("--row: no page turns from row " + std::to_string(along.from) +
                                   ", the chapter's start, reach row " + std::to_string(*start.row) +
                                   "; it opens without the music and fades of the way");
    state.fades = along.fades;
    // With no music found on the way, the reader is told nothing.
    if (along.music) program.reader().enterNextPageWith(*along.music);
  }
  // ProBool decides before the route number does: a heroine's chapter 1 opens the prologue's scene
  // although the route is hers.
  program.engine().loadScene(std::string(route->number == 0 || state.Title.ProBool
                                             ? scenario::sceneOfRoute(0)
                                             : scenario::sceneOfRoute(route->number)));
}

}  // namespace game
