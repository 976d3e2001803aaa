// app/command_line.h — "--name value" options and "--flag" switches, nothing positional.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class CommandLine {
 public:
  CommandLine(int argc, char** argv, std::set<std::string> valued, std::set<std::string> flags);

  // Empty when every argument was accepted; otherwise the first problem, and the arguments after
  // it were not read.
  const std::string& error() const { return error_; }
  // Nothing when the option was not given, so that the caller can supply its own default.
  std::optional<std::string> value(const std::string& name) const;
  bool flag(const std::string& name) const { return flags_.contains(name); }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::string error_;
};

}  // namespace app
