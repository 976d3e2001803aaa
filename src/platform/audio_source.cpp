#include "platform/audio_source.h"

#include "platform/audio_output.h"
#include "platform/engine.h"
#include "platform/field_reader.h"

namespace platform {

void AudioSource::setVolume(float value) {
  volume = value;
  if (playing_) engine().audio().setVolume(*this, value);
}

void AudioSource::configure(FieldReader& reader) {
  clip = reader.objectName();
  reader.readAsset("clip", clip);
  reader.readNonNegative("volume", volume);
  reader.read("loop", loop);
  std::string kindName = "effect";
  reader.readChoice("kind", kindName, {"music", "effect", "voice"});
  kind = kindName == "music" ? SoundKind::Music : kindName == "voice" ? SoundKind::Voice : SoundKind::Effect;
}

void AudioSource::onEnable() {
  engine().requestPlay(*this);
}

void AudioSource::onDisable() {
  engine().stopSound(*this);
}

void AudioSource::onDestroy() {
  engine().stopSound(*this);
  engine().tweens().forget(*this);
}

}  // namespace platform
