// A script of the scripted runner, line by line as the runner reads it, on the bundled content with
// progress kept in memory. Scripts that would run more frames than a fuzzer can wait for stop there.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"

namespace fuzz {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMostFrames = 2000;  // in all, for one input

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// How many frames a line runs, never fewer than the runner would: `frames` and `wait` with an argument
// that the runner may read as a number.
double framesOf(std::string_view line) {
  line = trimmed(line);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  const std::string_view command = trimmed(line.substr(0, space));
  if (command != "frames" && command != "wait") return 0;
  const std::string argument(trimmed(line.substr(space + 1, line.find('#') - space - 1)));
  char* end = nullptr;
  const double value = std::strtod(argument.c_str(), &end);
  if (end == argument.c_str()) return 0;  // no number: the runner refuses it before any frame
  if (!std::isfinite(value)) return HUGE_VAL;
  return command == "frames" ? value : value / kFrame + 1;
}

}  // namespace

void script(std::string_view bytes) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  std::ostringstream out;
  try {
    runner::HeadlessSession session(options);
    runner::ScriptRunner runner(session, kFrame, out);
    double frames = 0;
    std::istringstream lines{std::string(bytes)};
    for (std::string line; !runner.quitRequested() && std::getline(lines, line);) {
      frames += std::abs(framesOf(line));
      if (frames > kMostFrames) return;
      try {
        runner.execute(line);
      } catch (const runner::ScriptError&) {
      }
      // What the dumps printed is not kept: only that printing them holds.
      if (out.tellp() > (1 << 20)) out.str({});
    }
  } catch (const platform::ContentError&) {
  }
}

}  // namespace fuzz
