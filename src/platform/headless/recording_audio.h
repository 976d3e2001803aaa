// platform/headless/recording_audio.h — sound output that only keeps count; nothing ever ends by itself,
// only the clips a test says have ended.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/audio_source.h"

namespace platform::headless {

class RecordingAudio final : public AudioOutput {
 public:
  void play(const AudioSource&) override { ++started; }
  void stop(const AudioSource&) override { ++stopped; }
  void setVolume(const AudioSource&, float) override {}
  bool finished(const AudioSource& source) const override { return endedClips.count(source.clip) != 0; }

  std::set<std::string> endedClips;
  int started = 0;
  int stopped = 0;
};

}  // namespace platform::headless
