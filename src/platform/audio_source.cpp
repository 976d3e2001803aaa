/*
 * Ties a sound to its component's life: enabling requests playback, while disabling or destroying
 * stops it.
 */
#include "platform/audio_source.h"

#include "platform/audio_output.h"
#include "platform/engine.h"

namespace platform {

void AudioSource::setVolume(float value) {
  volume = value;
  // While nothing plays, only the field changes.
  if (playing_) engine().audio().setVolume(*this, value);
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
