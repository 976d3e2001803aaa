// platform/headless/recording_audio.h — sound output that only keeps count; nothing ever ends by itself.
#pragma once

#include <vector>

#include "platform/audio_output.h"

namespace platform::headless {

class RecordingAudio final : public AudioOutput {
 public:
  void play(const AudioSource&) override { ++started; }
  void stop(const AudioSource&) override { ++stopped; }
  void setVolume(const AudioSource&, float) override {}
  bool finished(const AudioSource&) const override { return false; }

  int started = 0;
  int stopped = 0;
};

}  // namespace platform::headless
