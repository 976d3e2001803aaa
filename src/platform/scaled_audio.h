// platform/scaled_audio.h — the player's volume for each kind of sound over the backend's output: a
// sound is heard at its own volume times its kind's, and a change of a kind's volume is heard at once.
#pragma once

#include <array>
#include <unordered_map>

#include "platform/audio_output.h"
#include "platform/audio_source.h"

namespace platform {

class ScaledAudio final : public AudioOutput {
 public:
  explicit ScaledAudio(AudioOutput& out) : out_(out) {}

  // 0 silent to 1 as authored.
  void setGain(SoundKind kind, float gain);
  float gain(SoundKind kind) const { return gains_[index(kind)]; }

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void setVolume(const AudioSource& source, float volume) override;
  bool finished(const AudioSource& source) const override { return out_.finished(source); }

 private:
  static std::size_t index(SoundKind kind) { return static_cast<std::size_t>(kind); }

  AudioOutput& out_;
  std::array<float, 3> gains_ = {1, 1, 1};
  std::unordered_map<const AudioSource*, float> playing_;  // each sound's own volume
};

}  // namespace platform
