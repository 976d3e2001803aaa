// platform/tween_runner.h — values that change over time on their own: volume fades and shakes.
#pragma once

#include <random>
#include <vector>

#include "platform/math.h"

namespace platform {

class AudioSource;
class GameObject;

class TweenRunner {
 public:
  // From the current volume to `target`; after a fraction f of the duration the volume is
  // start + (target - start) * f^3. A second fade on the same source runs alongside the first.
  void fadeVolume(AudioSource& source, float target, float duration);
  // Random offsets around the current position, per axis up to `strength`, shrinking to rest.
  void shake(GameObject& object, Vec2 strength, float duration);

  void advance(float deltaTime, std::mt19937& random);
  // Reduced motion: shakes keep their course (and their draws of `random`, so whatever else the random
  // numbers decide stays the same) but leave their objects where they are.
  void holdStill(bool still) { still_ = still; }
  void forget(const AudioSource& source);
  void forget(const GameObject& object);
  bool idle() const { return volumes_.empty() && shakes_.empty(); }

 private:
  struct VolumeTween {
    AudioSource* source;
    float from, to, duration, elapsed;
  };
  struct ShakeTween {
    GameObject* object;
    Vec2 origin, strength;
    float duration, elapsed;
  };
  std::vector<VolumeTween> volumes_;
  std::vector<ShakeTween> shakes_;
  bool still_ = false;
};

}  // namespace platform
