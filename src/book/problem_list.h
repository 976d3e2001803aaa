// book/problem_list.h — collects what the checker finds, each problem once.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "book/book_check.h"

namespace book {

// "MTR", or "the prologue" for route 0: how messages name a route.
std::string routeLabel(int route);

class ProblemList {
 public:
  explicit ProblemList(const scenario::Entity_Sheet& book) : book_(book) {}

  void error(int sheet, int row, std::string_view field, std::string message);
  void warning(int sheet, int row, std::string_view field, std::string message);
  // A problem on a path is told once, with the first chapter start it was found from.
  void pathError(int sheet, int row, std::string_view field, const std::string& message,
                 const std::string& from);

  // By sheet, then row; problems of one row in the order they were found.
  std::vector<Problem> take();

 private:
  void add(Severity severity, int sheet, int row, std::string_view field, std::string message);

  const scenario::Entity_Sheet& book_;
  std::vector<Problem> problems_;
  std::set<std::tuple<int, int, std::string, std::string>> pathProblems_;
};

}  // namespace book
