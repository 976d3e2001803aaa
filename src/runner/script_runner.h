// runner/script_runner.h — plays a script of taps, frames and dumps against the game: a headless session,
// or the game in a window.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {
class Program;
}

namespace runner {

class HeadlessSession;

// Exit statuses of yamitsubaki-run.
enum ExitStatus { kDone = 0, kBadArguments = 2, kScriptError = 3, kContentError = 4 };

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

class ScriptRunner {
 public:
  // What dump prints: the whole observable state as one JSON object.
  using StateDump = std::function<nlohmann::json()>;

  ScriptRunner(HeadlessSession& session, double frameSeconds, std::ostream& out);
  ScriptRunner(game::Program& program, StateDump dump, double frameSeconds, std::ostream& out);

  // Runs the script line by line, flushing every dump at once; the error goes to `err`.
  int run(std::istream& script, std::ostream& err);
  // One line of script; throws ScriptError, or platform::ContentError from a frame.
  void execute(std::string_view line);

 private:
  void runFrames(long long count);
  void press(std::string_view handler);
  void call(std::string_view handler);
  void type(std::string_view rest);
  void set(std::string_view rest);
  void store(std::string_view rest);
  void load(std::string_view scene);
  void dump();

  game::Program& program_;
  StateDump dump_;
  double frameSeconds_;
  std::ostream& out_;
};

}  // namespace runner
