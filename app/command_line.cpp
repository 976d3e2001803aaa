/*
 * Sorts the arguments in one pass into switches and name-value pairs, by the two sets of names the
 * caller accepts, and stops at the first bad one. Callers test error() before they rely on the
 * rest.
 */
#include "app/command_line.h"

namespace app {

CommandLine::CommandLine(int argc, char** argv, std::set<std::string> valued, std::set<std::string> flags) {
  for (int i = 1; i < argc && error_.empty(); ++i) {
    std::string arg = argv[i];
    if (flags.contains(arg)) {
      flags_.insert(arg);
    } else if (valued.contains(arg)) {
      if (i + 1 >= argc)
        error_ = arg + " needs a value";
      else
        values_[arg] = argv[++i];
    } else {
      error_ = "unknown argument \"" + arg + "\"";
    }
  }
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace app
