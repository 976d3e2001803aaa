#include "platform/sdl/frame_clock.h"

namespace platform::sdl {

double FrameClock::next(Ticks now, Ticks ticksPerSecond) {
  const bool counting = counting_;
  const Ticks previous = previous_;
  counting_ = true;
  previous_ = now;
  if (!counting || ticksPerSecond == 0) return ordinaryFrame_;
  // A counter that went back (it never should) gives no time rather than a wrapped-round eternity.
  if (now <= previous) return 0;
  return static_cast<double>(now - previous) / static_cast<double>(ticksPerSecond);
}

}  // namespace platform::sdl
