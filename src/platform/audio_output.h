// platform/audio_output.h — the backend that makes sound objects heard.
#pragma once

namespace platform {

class AudioSource;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void setVolume(const AudioSource& source, float volume) = 0;
  // A clip that is not looped may end by itself.
  virtual bool finished(const AudioSource& source) const = 0;
};

}  // namespace platform
