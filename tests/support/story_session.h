// tests/support/story_session.h — the game on the bundled scenes with a fixture book.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "runner/headless_session.h"
#include "support/fixture_book.h"
#include "support/temp_content.h"

namespace testing_support {

// Each line of `script` as the runner executes it, one after another, dumps written to `out`.
void runScript(runner::HeadlessSession& session, const std::string& script, std::ostream& out);

// Runs `handler` as the runner's "call" does, `times` times over.
void call(runner::HeadlessSession& session, const std::string& handler, int times = 1);

class StorySession {
 public:
  // Starts on `scene` of the bundled content with `book` as the scenario book.
  StorySession(const FixtureBook& book, const std::string& scene);

  runner::HeadlessSession& session() { return *session_; }
  state::ProcessState& state() { return session_->state(); }
  platform::Engine& engine() { return session_->engine(); }
  void frames(int n = 1, double dt = 1.0 / 60.0) { session_->frames(n, dt); }
  // Quarter seconds add up exactly, so the 1.5 s of a leaving are six of these frames; a frame of no
  // time then applies whatever load the one before asked for.
  void quarterFrames(int n);
  // Clicks the first active button bound to `handler`.
  void press(const std::string& handler);
  // Runs `handler` on the object of the first button bound to it, active or not, as a script's "call".
  void call(const std::string& handler, int times = 1) { testing_support::call(*session_, handler, times); }
  // Whether the object named `name` is active in hierarchy in the current scene.
  bool on(const std::string& name);
  std::string text(const std::string& name);

 private:
  TempContent scratch_;
  std::unique_ptr<runner::HeadlessSession> session_;
};

}  // namespace testing_support
