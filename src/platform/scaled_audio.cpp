#include "platform/scaled_audio.h"

namespace platform {

void ScaledAudio::setGain(SoundKind kind, float gain) {
  gains_[index(kind)] = gain;
  for (const auto& [source, volume] : playing_)
    if (source->kind == kind) out_.setVolume(*source, volume * gain);
}

void ScaledAudio::play(const AudioSource& source) {
  playing_[&source] = source.volume;
  out_.play(source);
  // At the authored volumes the backend is told nothing more than without this layer.
  if (const float g = gain(source.kind); g != 1) out_.setVolume(source, source.volume * g);
}

void ScaledAudio::stop(const AudioSource& source) {
  playing_.erase(&source);
  out_.stop(source);
}

void ScaledAudio::setVolume(const AudioSource& source, float volume) {
  if (auto it = playing_.find(&source); it != playing_.end()) it->second = volume;
  out_.setVolume(source, volume * gain(source.kind));
}

}  // namespace platform
