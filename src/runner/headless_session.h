// runner/headless_session.h — the game on the headless backend: scripted frame times, recording
// services. Used by yamitsubaki-run and by every story test.
#pragma once

#include <iosfwd>

#include "game/program.h"
#include "platform/drawn_objects.h"
#include "platform/headless/headless_font_metrics.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/recording_speech.h"

namespace runner {

class HeadlessSession {
 public:
  explicit HeadlessSession(const game::ProgramOptions& options, std::ostream* logEcho = nullptr);

  game::Program& program() { return program_; }
  platform::Engine& engine() { return program_.engine(); }
  state::ProcessState& state() { return program_.state(); }
  platform::headless::RecordingLog& log() { return log_; }
  platform::headless::RecordingServices& services() { return services_; }
  platform::headless::RecordingAudio& audio() { return audio_; }
  platform::headless::RecordingSpeech& speech() { return speech_; }

  void frames(int count, double dt = 1.0 / 60.0);

 private:
  platform::headless::RecordingLog log_;
  platform::headless::RecordingServices services_;
  platform::headless::RecordingAudio audio_;
  platform::headless::RecordingSpeech speech_;
  platform::headless::HeadlessFontMetrics fonts_;
  game::Program program_;
  platform::DrawnObjects layout_;  // the stage as the reading aids press it
};

}  // namespace runner
