// effects/sound.h — the music player that outlives page loads.
#pragma once

#include "platform/component.h"

namespace platform {
class Engine;
}

namespace effects {

// Music must not restart on every page: the first player to wake becomes the live one and survives
// every later load, and any later copy removes itself before it makes a sound. The live player is
// kept under the persistent element "BGM", where the fades look for the music by name.
class Sound final : public platform::ComponentOf<Sound> {
 public:
  // The volumes the fades end on.
  static constexpr float kFadedInVolume = 1.0f;
  static constexpr float kFadedOutVolume = 0.0f;

  static void BGMFadeS(platform::Engine& engine);
  static void BGMFadeE(platform::Engine& engine);
  static void DeleteInstance(platform::Engine& engine);
  // The live player, or none.
  static Sound* Instance(platform::Engine& engine);

 protected:
  void awake() override;
};

}  // namespace effects
