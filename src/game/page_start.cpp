#include "game/page_start.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/program.h"
#include "scenario/chapter_rows.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"

namespace game {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const scenario::Route* routeNamed(std::string_view name) {
  if (sameLetters(name, "prologue")) return &scenario::kRoutes[0];
  for (const scenario::Route& route : scenario::kRoutes)
    if (!route.code.empty() && sameLetters(name, route.code)) return &route;
  return nullptr;
}

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string routeName(const scenario::Route& route) {
  return route.number == 0 ? std::string("the prologue") : std::string(route.code);
}

}  // namespace

std::optional<std::string> pageStartProblem(const std::optional<std::string>& route,
                                            const std::optional<std::string>& row,
                                            const std::optional<std::string>& chapter, PageStart& start) {
  if (!route) {
    if (row || chapter) return std::string(row ? "--row" : "--chapter") + " needs --route";
    return std::nullopt;
  }
  if (row && chapter) return "--row and --chapter both say where to start; give one";
  if (!row && !chapter) return "--route needs --row or --chapter";
  start.route = *route;
  if (row) {
    start.row = wholeNumber(*row);
    if (!start.row || *start.row < 0) return "--row must be a row number, 0 or more, got \"" + *row + "\"";
  } else {
    start.chapter = wholeNumber(*chapter);
    if (!start.chapter) return "--chapter must be a chapter value, 1 to 7, got \"" + *chapter + "\"";
  }
  return std::nullopt;
}

void openPage(Program& program, const PageStart& start) {
  const scenario::Route* route = routeNamed(start.route);
  if (route == nullptr)
    throw BadPageStart("--route: no route \"" + start.route +
                       "\"; the routes are prologue, MTR, MHM, MEK, AYM, NNN, TEA, YKM and GRD");
  state::ProcessState& state = program.state();
  state.Title = {};
  state.Main.RootInt = 0;
  state.Main.I = 0;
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
    state.Title.ProBool = *start.chapter == 1;
  } else {
    const auto book = scenario::loadScenarioBook(program.engine());
    const auto sheet = static_cast<std::size_t>(route->number);
    const std::size_t rows = sheet < book->sheets.size() ? book->sheets[sheet].list.size() : 0;
    if (static_cast<std::size_t>(*start.row) >= rows)
      throw BadPageStart("--row: " + routeName(*route) + " (sheet " + std::to_string(route->number) +
                         ") has " +
                         (rows == 0 ? std::string("no rows") : "rows 0 to " + std::to_string(rows - 1)) +
                         ", got " + std::to_string(*start.row));
    state.Main.RootInt = route->number;
    state.Main.I = *start.row;
    if (route->number == 0)
      state.Title.ProBool = true;
    else if (scenario::isHeroineRoute(route->number))
      state.Title.*(route->chapter) = scenario::chapterOfRow(route->number, *start.row);
    else
      state.Title.*(route->chapter) = 1;
  }
  program.engine().loadScene(std::string(route->number == 0 || state.Title.ProBool
                                             ? scenario::sceneOfRoute(0)
                                             : scenario::sceneOfRoute(route->number)));
}

}  // namespace game
