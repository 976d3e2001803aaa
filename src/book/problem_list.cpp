/*
 * Turns each finding into a Problem and keeps it until take hands the list over in reading order.
 * error and warning go straight to add, which fills in the sheet's name and splits off a spelling
 * hint; pathError first drops repeats and then goes through error.
 */
#include "book/problem_list.h"

#include <algorithm>

#include "scenario/routes.h"
#include "state/route_numbers.h"

namespace book {

std::string routeLabel(int route) {
  if (route == state::kPrologue) return "the prologue";
  if (route > 0 && route < static_cast<int>(scenario::kRoutes.size()))
    return std::string(scenario::kRoutes[static_cast<std::size_t>(route)].code);
  return "sheet " + std::to_string(route);
}

void ProblemList::add(Severity severity, int sheet, int row, std::string_view field, std::string message) {
  Problem problem;
  problem.severity = severity;
  problem.sheet = sheet;
  // A sheet number outside the book is accepted and leaves the name empty.
  if (sheet >= 0 && sheet < static_cast<int>(book_.sheets.size()))
    problem.sheetName = book_.sheets[static_cast<std::size_t>(sheet)].name;
  problem.row = row;
  problem.field = std::string(field);
  // A hint ends its message, "… (did you mean "x"?)"; editors show it apart.
  constexpr std::string_view kHintStart = " (did you mean ";
  if (const std::size_t at = message.rfind(kHintStart); at != std::string::npos && message.ends_with("?)")) {
    // Skips the space and the opening bracket and drops the closing one, so the hint reads: did
    // you mean "x"?
    problem.hint = message.substr(at + 2, message.size() - at - 3);
    message.erase(at);
  }
  problem.message = std::move(message);
  problems_.push_back(std::move(problem));
}

void ProblemList::error(int sheet, int row, std::string_view field, std::string message) {
  add(Severity::Error, sheet, row, field, std::move(message));
}

void ProblemList::warning(int sheet, int row, std::string_view field, std::string message) {
  add(Severity::Warning, sheet, row, field, std::move(message));
}

void ProblemList::pathError(int sheet, int row, std::string_view field, const std::string& message,
                            const std::string& from) {
  // `from` is not part of the key, so the same finding reached from a later chapter start is
  // dropped.
  if (!pathProblems_.emplace(sheet, row, std::string(field), message).second) return;
  error(sheet, row, field, message + " (on the path from " + from + ")");
}

std::vector<Problem> ProblemList::take() {
  std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
    return std::tie(a.sheet, a.row) < std::tie(b.sheet, b.row);
  });
  // Moves the list out, while pathProblems_ keeps its keys.
  return std::move(problems_);
}

}  // namespace book
