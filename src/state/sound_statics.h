// state/sound_statics.h — the live music player and the audio source last found by name.
#pragma once

#include <memory>

namespace platform {
class AudioSource;
class GameObject;
}  // namespace platform

namespace state {

struct SoundStatics {
  // The object of the live player; none at program start. Read through effects::liveSound().
  std::weak_ptr<platform::GameObject> Instance;
  // The audio source most recently looked up under "BGM", and the object that keeps it alive.
  std::weak_ptr<platform::GameObject> AudioSourceObject;
  platform::AudioSource* AudioSource = nullptr;
};

}  // namespace state
