// app/command_line.h — the programs' options as cxxopts reads them: "--name value" options and
// "--flag" switches. What no option takes (a word, an option the program does not have) is refused,
// or, for a program that takes words, kept in order for it to judge.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class CommandLine {
 public:
  enum class Words { Refused, Kept };

  // Options are named as typed ("--content", "-o").
  CommandLine(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags,
              Words words = Words::Refused);

  // The first fault of the line, as the programs word it; empty when there is none.
  const std::string& error() const { return error_; }
  std::optional<std::string> value(const std::string& name) const;
  bool flag(const std::string& name) const { return flags_.contains(name); }
  // With Words::Kept: the words and unknown options, in the order given.
  const std::vector<std::string>& rest() const { return rest_; }
  // The option the line ends with where its value was due, as typed; empty when none.
  const std::string& missingValue() const { return missingValue_; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> rest_;
  std::string missingValue_;
  std::string error_;
};

}  // namespace app
