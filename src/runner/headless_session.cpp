#include "runner/headless_session.h"

#include "platform/headless/stage_layout.h"

namespace runner {

HeadlessSession::HeadlessSession(const game::ProgramOptions& options, std::ostream* logEcho)
    : log_(logEcho),
      services_(log_),
      program_(options, game::Backend{log_, services_, audio_, fonts_, nullptr, nullptr, nullptr, &speech_}) {
  // Each utterance is over at once unless a test says how long it lasts, on the game's own clock.
  speech_.setDuration([this] { return program_.engine().elapsed(); }, 0);
  auto stage = [this]() -> const platform::DrawnObjects& {
    platform::headless::layOutStage(program_.engine(), layout_);
    return layout_;
  };
  program_.reader().setStage(stage);
  program_.reading().setStage(stage);
}

void HeadlessSession::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) program_.engine().runFrame(dt);
}

}  // namespace runner
