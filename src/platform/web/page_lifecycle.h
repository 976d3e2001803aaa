// platform/web/page_lifecycle.h — the game through a phone's day. Hidden (another app, the lock screen):
// no frames, every sound paused and the game's clock stopped, so that no timed page, fade or reveal goes
// on unseen, nor leaps ahead by the time away when the page comes back. Shown again: the sound goes on
// (the page resumes the browser's audio, after the next touch where the browser asks for one) and the
// next animation frame draws the stage whole. The WebGL context lost: no frames until the browser gives
// it back, and then the renderer is made again with every texture (sdl/texture_rebuild). The page
// (web/yamitsubaki-page.js) tells of each change.
#pragma once

namespace platform {
class Log;
}
namespace platform::sdl {
class FrameLoop;
class MovieFrames;
class SdlAudio;
class SdlRenderer;
class SdlWindow;
}  // namespace platform::sdl

namespace platform::web {

struct LifecycleParts {
  sdl::FrameLoop& loop;
  sdl::SdlWindow& window;
  sdl::SdlRenderer& renderer;
  sdl::SdlAudio& audio;
  sdl::MovieFrames* movies;  // none: no movies
  Log& log;
};

class PageLifecycle {
 public:
  explicit PageLifecycle(LifecycleParts parts) : parts_(parts) {}

  void hidden();
  void shown();
  void contextLost();
  void contextRestored();

  bool framesStopped() const { return stopped_; }

 private:
  void stopFrames();
  void goOn();  // the frames start again once nothing holds them

  LifecycleParts parts_;
  bool hidden_ = false;
  bool lost_ = false;
  bool broken_ = false;  // no renderer could be made again: nothing can be drawn
  bool stopped_ = false;
};

}  // namespace platform::web
