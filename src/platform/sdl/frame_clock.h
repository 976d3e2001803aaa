// platform/sdl/frame_clock.h — how long each frame of the window lasted, from the performance counter.
// Time the game did not live through (the page hidden, the window's drawing context lost) is left out:
// the frame after a pause lasts one ordinary frame, so timed pages, fades and the reveal go on from
// where they stood instead of leaping by the time away.
#pragma once

#include <cstdint>

namespace platform::sdl {

class FrameClock {
 public:
  using Ticks = std::uint64_t;

  // `ordinaryFrame`: what the first frame, and the first after a pause, lasts.
  explicit FrameClock(double ordinaryFrame) : ordinaryFrame_(ordinaryFrame) {}

  // The seconds since the last frame began, the frame beginning at `now` (of `ticksPerSecond`).
  double next(Ticks now, Ticks ticksPerSecond);
  // Nothing from here to the next frame counts.
  void pause() { counting_ = false; }
  bool paused() const { return !counting_; }

 private:
  double ordinaryFrame_;
  Ticks previous_ = 0;
  bool counting_ = false;  // previous_ is when the last frame began: none yet, or paused since
};

}  // namespace platform::sdl
