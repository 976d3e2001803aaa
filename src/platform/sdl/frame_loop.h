// platform/sdl/frame_loop.h — the window's frame loop: the player's events, one engine frame, present,
// then a pause until the next frame is due, so that a page waiting for a tap leaves the processor idle.
// In the browser the page's animation frames pace the same step instead.
#pragma once

#include <functional>
#include <optional>

#include "platform/sdl/frame_clock.h"

union SDL_Event;

namespace platform {
class Engine;
}

namespace platform::sdl {

class SdlInput;
class SdlRenderer;
class SdlWindow;

struct LoopLimits {
  std::optional<long long> frames;     // stop after this many frames
  std::optional<double> seconds;       // stop after this long on the clock
  std::optional<double> frameSeconds;  // every frame this long, as fast as it can be drawn; else the clock
};

class FrameLoop {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  enum class End { Quit, Limit };

  // `renderer` is the engine's: a frame it did not draw, looking as the last did, is not presented.
  FrameLoop(Engine& engine, SdlWindow& window, SdlRenderer& renderer, SdlInput& input);

  // Runs until the player quits or a limit is reached.
  End run(const LoopLimits& limits);
  // One frame at the clock: the player's events, one engine frame, present. False once the player has
  // quit. The browser calls it once per animation frame; run() calls it in its own loop.
  bool step();

  long long frames() const { return frames_; }
  // The frames stop for a while (the page hidden): the time until the next one is not the game's.
  void pauseClock() { clock_.pause(); }

  // Runs before every frame, ahead of the engine's own work (the authors' live reload).
  void beforeEachFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // Sees every event first; true: the event is the hook's and goes no further.
  void takeEventsFirst(std::function<bool(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }

 private:
  bool takeEvents();  // false: the player asked to quit
  void frame(double seconds);
  // Sleeps `seconds`, the rest of a frame, but wakes for the window's close (or SIGTERM), so that the
  // game ends without waiting out the frame.
  void restOfFrame(double seconds);

  FrameClock clock_{kFrameSeconds};

  Engine& engine_;
  SdlWindow& window_;
  SdlRenderer& renderer_;
  SdlInput& input_;
  long long frames_ = 0;
  bool waitsForEvents_ = false;  // the video driver can wake a wait for an event (X11, Wayland)
  std::function<void()> beforeFrame_;
  std::function<bool(const SDL_Event&)> eventHook_;
};

}  // namespace platform::sdl
