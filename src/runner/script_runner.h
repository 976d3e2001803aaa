// runner/script_runner.h — plays a script of taps, frames and dumps against the game: a headless session,
// or the game in a window.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/drawn_objects.h"
#include "platform/input_routing.h"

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

  // Enough for any play-through at a sane frame time, small enough that a typo cannot hang the run.
  static constexpr long long kMostFrames = 1'000'000;

  ScriptRunner(HeadlessSession& session, double frameSeconds, std::ostream& out);
  // In the window: taps and keys land on what its last frame showed, `shown`.
  ScriptRunner(game::Program& program, StateDump dump, const platform::DrawnObjects& shown,
               double frameSeconds, std::ostream& out);

  // Runs the script line by line, flushing every dump at once, until its end or `key escape`; the error
  // goes to `err`.
  int run(std::istream& script, std::ostream& err);
  // One line of script; throws ScriptError, or platform::ContentError from a frame.
  void execute(std::string_view line);
  // The script pressed Escape, which quits the game.
  bool quitRequested() const { return quit_; }

 private:
  ScriptRunner(game::Program& program, StateDump dump, const platform::DrawnObjects* shown,
               double frameSeconds, std::ostream& out);

  void runFrames(long long count);
  void key(std::string_view name);
  void hold(std::string_view name, bool down);
  void tap(std::string_view rest);
  void wheel(std::string_view steps);
  const platform::DrawnObjects& stage();
  void press(std::string_view handler);
  void action(std::string_view name);
  void call(std::string_view handler);
  void type(std::string_view rest);
  void set(std::string_view rest);
  void store(std::string_view rest);
  void load(std::string_view scene);
  void slotCommand(std::string_view command, std::string_view argument);
  void dump();
  void language(std::string_view code);

  game::Program& program_;
  StateDump dump_;
  double frameSeconds_;
  std::ostream& out_;
  const platform::DrawnObjects* shown_;  // null: the stage is laid out afresh for each tap or key
  platform::DrawnObjects layout_;
  platform::InputRouting routing_;
  bool quit_ = false;
};

}  // namespace runner
