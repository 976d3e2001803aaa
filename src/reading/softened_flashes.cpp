/*
 * Limits how fast the drawn opacity of the flash overlays may change, by writing each image's
 * shownOpacity just before drawing and leaving its tint alone. The object is hooked into the
 * engine's frames for its whole life, so the engine must outlive it. shown_ carries each overlay's
 * last drawn opacity from one frame to the next.
 */
#include "reading/softened_flashes.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/image.h"
#include "scenario/tables/overlay_table.h"

namespace reading {
namespace {

platform::Image* flashImage(platform::Engine& engine, std::string_view name) {
  platform::GameObject* object = engine.find(name);
  return object != nullptr ? object->getComponent<platform::Image>() : nullptr;
}

}  // namespace

float crossFadeStep(float drawn, float target, float deltaTime) {
  // At a deltaTime of 0.1 s the reach is 0.25, so from 0 towards 1 the steps are 0.25, 0.5, 0.75,
  // 1.
  const float reach = deltaTime / kFlashCrossFadeSeconds;
  return std::clamp(target, drawn - reach, drawn + reach);
}

SoftenedFlashes::SoftenedFlashes(platform::Engine& engine) : engine_(engine) {
  engine_.addFrameHooks(*this);
}

SoftenedFlashes::~SoftenedFlashes() {
  engine_.removeFrameHooks(*this);
}

void SoftenedFlashes::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  if (on) return;
  // beforeDraw no longer touches the images once this is off, so they would keep their last
  // softened opacity without the reset.
  for (std::string_view name : scenario::kFlashOverlays)
    if (platform::Image* image = flashImage(engine_, name)) image->shownOpacity.reset();
  shown_.clear();
}

void SoftenedFlashes::beforeDraw() {
  if (!on_) return;
  for (std::string_view name : scenario::kFlashOverlays) {
    const std::string key(name);
    platform::Image* image = flashImage(engine_, name);
    // Gone or switched off: the next time it shows, it comes in from clear.
    if (image == nullptr) {
      shown_.erase(key);
      continue;
    }
    const float target = std::clamp(image->tint.a, 0.0f, 1.0f);
    auto was = shown_.find(key);
    const float drawn = crossFadeStep(was == shown_.end() ? 0.0f : was->second, target, engine_.deltaTime());
    image->shownOpacity = drawn;
    // Kept while the picture still fades out after its tint has reached 0.
    if (drawn > 0 || target > 0)
      shown_[key] = drawn;
    else
      shown_.erase(key);
  }
}

}  // namespace reading
