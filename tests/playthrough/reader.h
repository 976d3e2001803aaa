// tests/playthrough/reader.h — a player for the bundled story: taps through pages, picks choices,
// skips movies and waits out timed pages, the way a person reads.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "runner/headless_session.h"
#include "runner/script_runner.h"

namespace playthrough {

class Reader {
 public:
  // The bundled content with its own book; `store` empty keeps progress in memory.
  explicit Reader(const std::string& startScene = "Title", std::optional<std::filesystem::path> store = {});

  runner::HeadlessSession& session() { return *session_; }
  state::ProcessState& state() { return session_->state(); }
  platform::Engine& engine() { return session_->engine(); }
  platform::KeyValueStore& store() { return session_->program().store(); }
  const std::string& scene() const { return session_->engine().sceneName(); }

  // Runs a line of the runner's script.
  void run(const std::string& line);
  void frames(int n = 1) { session_->frames(n, kFrame); }
  bool on(const std::string& name) const;

  // Important choices take the far option (the true fourth day) when true, the near one otherwise.
  bool trueRoute = true;

  // Reads until `done` holds; false if it has not after `maxSteps` steps (a step is a tap, a choice or
  // a frame). Movies are skipped.
  bool readUntil(const std::function<bool()>& done, int maxSteps = 20000);
  bool readUntilScene(const std::string& scene, int maxSteps = 20000) {
    return readUntil([&] { return this->scene() == scene; }, maxSteps);
  }

  static constexpr double kFrame = 1.0 / 3.0;  // the longest frame the engine takes: waits pass quickly

 private:
  bool step();
  bool pressIfShown(const std::string& handler);

  std::unique_ptr<runner::HeadlessSession> session_;
  std::ostringstream out_;
  std::unique_ptr<runner::ScriptRunner> runner_;
};

}  // namespace playthrough
