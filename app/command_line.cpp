#include "app/command_line.h"

#include <algorithm>
#include <cstring>
#include <cxxopts.hpp>

namespace app {
namespace {

std::string optionName(const std::string& typed) {
  return typed.substr(typed.starts_with("--") ? 2 : 1);
}

// Where cxxopts stops: at a "--" that stands where an option could, which none of our programs
// takes as the end of its options but as an unknown argument. A "--" after an option that takes a
// value is that value.
int optionsEnd(cxxopts::Options& options, int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--") != 0) continue;
    try {
      options.parse(k, argv);
      return k;
    } catch (const cxxopts::exceptions::missing_argument&) {
      // the option before it takes it
    } catch (const cxxopts::exceptions::exception&) {
      return k;
    }
  }
  return argc;
}

// cxxopts splits an unknown "-abc" into "-a", "-b", "-c": told as it was typed.
std::vector<std::string> asTyped(const std::vector<std::string>& unmatched, int argc, char** argv) {
  std::vector<std::string> typed;
  int group = 0;  // the argument the last piece came from
  for (const std::string& piece : unmatched) {
    const bool split = piece.size() == 2 && piece[0] == '-' && piece[1] != '-' &&
                       std::find(argv + 1, argv + argc, piece) == argv + argc;
    int from = 0;
    for (int i = std::max(group, 1); split && from == 0 && i < argc; ++i)
      if (argv[i][0] == '-' && argv[i][1] != '-' && std::strchr(argv[i] + 1, piece[1]) != nullptr) from = i;
    if (from == 0)
      typed.push_back(piece);
    else if (from != group)
      typed.emplace_back(argv[from]);
    if (from != 0) group = from;
  }
  return typed;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv, const std::set<std::string>& valued,
                         const std::set<std::string>& flags, Words words) {
  cxxopts::Options options(argc > 0 ? argv[0] : "");
  options.allow_unrecognised_options();
  auto add = options.add_options();
  for (const std::string& name : valued) add(optionName(name), "", cxxopts::value<std::string>());
  for (const std::string& name : flags) add(optionName(name), "", cxxopts::value<bool>());

  const int end = optionsEnd(options, argc, argv);
  auto take = [&](const cxxopts::ParseResult& result) {
    for (const std::string& name : valued)
      if (result.count(optionName(name)) > 0) values_[name] = result[optionName(name)].as<std::string>();
    for (const std::string& name : flags)
      if (result.count(optionName(name)) > 0 && result[optionName(name)].as<bool>()) flags_.insert(name);
    rest_ = asTyped(result.unmatched(), argc, argv);
  };
  try {
    try {
      take(options.parse(end, argv));
    } catch (const cxxopts::exceptions::missing_argument&) {
      // Only the last option can lack its value; what comes before it is read as usual, and a fault
      // there is told first.
      missingValue_ = argv[end - 1];
      take(options.parse(end - 1, argv));
    }
  } catch (const cxxopts::exceptions::exception&) {
    // A switch given a value ("--help=yes").
    for (int i = 1; i < argc && error_.empty(); ++i)
      if (std::strncmp(argv[i], "--", 2) == 0 && std::strchr(argv[i], '=') != nullptr)
        error_ = "unknown argument \"" + std::string(argv[i]) + "\"";
    if (error_.empty()) error_ = "unreadable arguments";
    return;
  }
  if (end < argc) rest_.emplace_back("--");
  if (words == Words::Refused && !rest_.empty())
    error_ = "unknown argument \"" + rest_.front() + "\"";
  else if (!missingValue_.empty())
    error_ = missingValue_ + " needs a value";
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace app
