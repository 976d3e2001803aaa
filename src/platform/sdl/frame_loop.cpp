#include "platform/sdl/frame_loop.h"

#include <SDL.h>

#include <vector>

#include "platform/engine.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

FrameLoop::FrameLoop(Engine& engine, SdlWindow& window, SdlRenderer& renderer, SdlInput& input)
    : engine_(engine), window_(window), renderer_(renderer), input_(input) {
  // Elsewhere (the dummy driver) SDL would wait for an event by polling every millisecond.
  const char* driver = SDL_GetCurrentVideoDriver();
  waitsForEvents_ =
      driver != nullptr && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
}

void FrameLoop::restOfFrame(double seconds) {
  const auto milliseconds = static_cast<Uint32>(seconds * 1000);
  if (!waitsForEvents_) {
    SDL_Delay(milliseconds);
    return;
  }
  const Uint64 until = SDL_GetTicks64() + milliseconds;
  // Any event wakes the wait, and so does a signal (SIGTERM, which SDL turns into a quit as events are
  // next pumped); only a quit cuts the frame short, the others wait for it as before.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return;
  const Uint64 now = SDL_GetTicks64();
  if (now < until) SDL_Delay(static_cast<Uint32>(until - now));
}

bool FrameLoop::takeEvents() {
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Uncovered, resized, restored: what the window showed may be gone.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET)
      renderer_.invalidate();
    if (eventHook_ && eventHook_(event)) continue;
    if (window_.handle(event)) continue;
    // F3 shows the authors every picture's object name, and hides them again.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3) {
      renderer_.showNames(!renderer_.namesShown());
      continue;
    }
    if (input_.handle(event) == SdlInput::Outcome::Quit) quit = true;
  }
  // A button of the game's own that quits (the title's "quit?" answered yes).
  return !quit && !engine_.quitRequested();
}

void FrameLoop::frame(double seconds) {
  if (beforeFrame_) beforeFrame_();
  engine_.runFrame(seconds);  // draws
  ++frames_;
  if (renderer_.drewLastFrame()) {
    // No box at all: drawn, yet nothing to send.
    static constexpr SDL_Rect kNowhere{};
    const std::vector<SDL_Rect>& changed = renderer_.changedBoxes();
    window_.present(changed.empty() ? &kNowhere : changed.data(), static_cast<int>(changed.size()));
  }
}

bool FrameLoop::step() {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (!takeEvents()) return false;
  frame(clock_.next(now, SDL_GetPerformanceFrequency()));  // the engine caps a long frame at its longest
  return true;
}

FrameLoop::End FrameLoop::run(const LoopLimits& limits) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 begun = SDL_GetPerformanceCounter();
  long long ran = 0;
  clock_.pause();  // a run's first frame is an ordinary one
  for (;;) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!takeEvents()) return End::Quit;
    if (limits.seconds && static_cast<double>(frameStart - begun) / ticksPerSecond >= *limits.seconds)
      return End::Limit;
    double seconds =
        limits.frameSeconds ? *limits.frameSeconds : clock_.next(frameStart, SDL_GetPerformanceFrequency());
    frame(seconds);
    ++ran;
    if (limits.frames && ran >= *limits.frames) return End::Limit;
    if (limits.frameSeconds) continue;
    // Vsync already waits in present(); without it, or minimised, the loop must not spin.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    if (spent < kFrameSeconds) restOfFrame(kFrameSeconds - spent);
  }
}

}  // namespace platform::sdl
