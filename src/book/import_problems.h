// book/import_problems.h — every problem an import finds, so that an author fixes a whole sheet in one
// go rather than one cell per import: the first 50 listed, the rest counted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content_error.h"

namespace book {

class ImportProblems {
 public:
  static constexpr std::size_t kListed = 50;

  // A message that starts with its file and place ("1_MTR.csv:12: spreadsheet row 12, …").
  void add(std::string message);
  // An ImportError's problems one by one; any other error as one problem.
  void add(const platform::ContentError& error);
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<std::string>& listed() const { return listed_; }
  // Throws an ImportError of them all when there is any.
  void raiseIfAny() const;

 private:
  std::vector<std::string> listed_;
  std::size_t count_ = 0;
};

// One line per problem listed, then "… and 12 more problems (62 in all)".
class ImportError : public platform::ContentError {
 public:
  explicit ImportError(ImportProblems problems);
  const ImportProblems& problems() const { return problems_; }

 private:
  ImportProblems problems_;
};

}  // namespace book
