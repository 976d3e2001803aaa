// platform/audio_source.h — a sound that plays while its object is switched on.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {

// What a missing sound file is replaced by: a looping phrase, a click, a chirp.
enum class SoundKind { Music, Effect, Voice };

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  std::string clip;  // asset name; the object's name when not authored
  float volume = 1;
  bool loop = false;
  SoundKind kind = SoundKind::Effect;

  static constexpr auto kFields = std::tuple{
      asset("clip", &AudioSource::clip),
      nonNegative("volume", &AudioSource::volume),
      field("loop", &AudioSource::loop),
      choice("kind", &AudioSource::kind,
             {{"music", SoundKind::Music}, {"effect", SoundKind::Effect}, {"voice", SoundKind::Voice}}),
  };

  void setVolume(float value);
  bool playing() const { return playing_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Engine;
  bool playing_ = false;
};

}  // namespace platform
