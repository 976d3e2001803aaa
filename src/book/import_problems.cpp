/*
 * Gathers problems, keeping the text of the first ones and the number of them all, and raises them
 * together as one exception whose message is built from that list.
 */
#include "book/import_problems.h"

namespace book {
namespace {

std::string describe(const ImportProblems& problems) {
  std::string text;
  for (const std::string& line : problems.listed()) text += (text.empty() ? "" : "\n") + line;
  // The count is never below the number listed, so this cannot wrap; 51 problems leave 1.
  if (const std::size_t more = problems.count() - problems.listed().size(); more > 0)
    text += "\n… and " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s") + " (" +
            std::to_string(problems.count()) + " in all)";
  return text;
}

}  // namespace

void ImportProblems::add(std::string message) {
  if (listed_.size() < kListed) listed_.push_back(std::move(message));
  ++count_;
}

void ImportProblems::add(const platform::ContentError& error) {
  const auto* many = dynamic_cast<const ImportError*>(&error);
  if (many == nullptr) {
    add(std::string(error.what()));
    return;
  }
  // With 45 listed already, an error of 62 fills the last 5 places and adds 50 to the count here,
  // then its 12 unlisted ones below: 107.
  for (const std::string& line : many->problems().listed()) add(line);
  // Those it only counted stay counted.
  const std::size_t unlisted = many->problems().count() - many->problems().listed().size();
  count_ += unlisted;
}

void ImportProblems::raiseIfAny() const {
  if (!empty()) throw ImportError(*this);
}

// The base is built first, so describe reads the problems before they are moved into the member.
ImportError::ImportError(ImportProblems problems)
    : platform::ContentError(describe(problems)), problems_(std::move(problems)) {}

}  // namespace book
