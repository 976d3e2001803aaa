// platform/sdl/sdl_audio.h — sound through SDL_mixer: every playing source on a channel of its own.
// Clips come from content/assets, or are made up (placeholder_sound.h) when the file is missing. With no
// sound device the game runs silent, and sounds that do not loop count as ended at once.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_output.h"
#include "platform/audio_source.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlAudio final : public AudioOutput {
 public:
  SdlAudio(Log& log, std::filesystem::path assetsDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void setVolume(const AudioSource& source, float volume) override;
  bool finished(const AudioSource& source) const override;

  bool deviceOpen() const { return open_; }
  // The clip's sound, loaded or made on first use and kept; null without a device or when it cannot be
  // decoded.
  Mix_Chunk* chunk(const std::string& clip, SoundKind kind);
  int channelCount() const { return static_cast<int>(owners_.size()); }
  // The sound files changed: every clip is read again when next played. What plays now plays on.
  void forgetFiles();
  // The mixer channel a playing source has; -1 when it has none.
  int channelOf(const AudioSource& source) const;

 private:
  int freeChannel();
  static int mixerVolume(float volume);

  Log& log_;
  std::filesystem::path assetsDir_;
  bool subsystem_ = false;  // SDL's audio subsystem started, with or without a device
  bool open_ = false;
  std::unordered_map<std::string, ChunkPtr> files_;         // by clip name; null: no usable file
  std::unordered_map<std::string, ChunkPtr> placeholders_;  // by kind and clip name
  std::vector<ChunkPtr> retired_;  // forgotten while they played; let go once they are silent
  std::unordered_map<const AudioSource*, int> channels_;
  std::vector<const AudioSource*> owners_;  // per channel
};

}  // namespace platform::sdl
