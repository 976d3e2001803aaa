/*
 * Drives fades and shakes from start values taken when each is added. The lists hold unowned
 * pointers, so forget must be called before a target is destroyed, or advance would write to dead
 * memory. Each advance writes before it erases, so a finished tween has left its end value.
 */
#include "platform/tween_runner.h"

#include <algorithm>

#include "platform/audio_source.h"
#include "platform/game_object.h"

namespace platform {

void TweenRunner::fadeVolume(AudioSource& source, float target, float duration) {
  volumes_.push_back({&source, source.volume, target, duration, 0});
}

void TweenRunner::shake(GameObject& object, Vec2 strength, float duration) {
  // Even one that comes to rest where it began held the object: a load of its scene makes it afresh.
  object.touch();
  shakes_.push_back({&object, object.rect.position, strength, duration, 0});
}

void TweenRunner::advance(float deltaTime, std::mt19937& random) {
  for (auto& t : volumes_) {
    t.elapsed += deltaTime;
    // A fade from 1 to 0 over 2 seconds has f = 0.5 after one second: the volume is 1 - 0.125 =
    // 0.875.
    float f = t.duration <= 0 ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
    t.source->setVolume(t.from + (t.to - t.from) * f * f * f);
  }
  std::erase_if(volumes_, [](const VolumeTween& t) { return t.elapsed >= t.duration; });

  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (auto& t : shakes_) {
    t.elapsed += deltaTime;
    float remaining = t.duration <= 0 ? 0.0f : std::max(0.0f, 1.0f - t.elapsed / t.duration);
    if (remaining <= 0) {
      t.object->rect.position = t.origin;
      continue;
    }
    // Braces evaluate left to right, so x takes the first draw and y the second.
    const Vec2 offset{unit(random) * t.strength.x * remaining, unit(random) * t.strength.y * remaining};
    t.object->rect.position = still_ ? t.origin : Vec2{t.origin.x + offset.x, t.origin.y + offset.y};
  }
  std::erase_if(shakes_, [](const ShakeTween& t) { return t.elapsed >= t.duration; });
}

void TweenRunner::forget(const AudioSource& source) {
  std::erase_if(volumes_, [&](const VolumeTween& t) { return t.source == &source; });
}

void TweenRunner::forget(const GameObject& object) {
  std::erase_if(shakes_, [&](const ShakeTween& t) { return t.object == &object; });
  // Reads through each fade's source, so the sources must still be alive here.
  std::erase_if(volumes_, [&](const VolumeTween& t) { return &t.source->gameObject() == &object; });
}

}  // namespace platform
