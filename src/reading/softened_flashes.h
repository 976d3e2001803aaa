// reading/softened_flashes.h — reduced motion's flashes: the full-screen white, red and blood overlays
// are drawn as a short cross-fade towards the opacity the story gives them, never as a sudden burst.
// Only what is drawn changes: the tints the fades write, and so the flags and timings, stay the same.
#pragma once

#include <map>
#include <string>

#include "platform/engine.h"

namespace reading {

class SoftenedFlashes final : public platform::FrameHooks {
 public:
  explicit SoftenedFlashes(platform::Engine& engine);
  ~SoftenedFlashes() override;
  SoftenedFlashes(const SoftenedFlashes&) = delete;
  SoftenedFlashes& operator=(const SoftenedFlashes&) = delete;

  void setOn(bool on);
  // The opacity each flash on screen is drawn at, by object; empty while reduced motion is off.
  const std::map<std::string, float>& shown() const { return shown_; }

  void beforeDraw() override;

 private:
  platform::Engine& engine_;
  bool on_ = false;
  std::map<std::string, float> shown_;
};

// A full swing, from clear to the flash's whole colour, takes this long.
inline constexpr float kFlashCrossFadeSeconds = 0.4f;

// One frame of the cross-fade: `drawn` moves towards `target` by at most deltaTime / the cross-fade.
float crossFadeStep(float drawn, float target, float deltaTime);

}  // namespace reading
