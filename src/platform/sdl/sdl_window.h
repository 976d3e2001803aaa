// platform/sdl/sdl_window.h — the game's window: the 1600×900 canvas scaled to fit with bars where the
// shape differs, full screen on F11 or Alt+Enter (full_screen), and screenshots of what it shows.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/math.h"
#include "platform/screen_mode.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_window_placer.h"

namespace platform {
class Log;
}

namespace platform::sdl {

// No window can be opened: there is no display, or none that SDL can draw on.
class NoDisplay : public std::runtime_error {
 public:
  explicit NoDisplay(const std::string& reason) : std::runtime_error(reason) {}
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool softwareRenderer = false;  // skip the accelerated renderer, as tests do for exact pixels
};

class SdlWindow final : public ScreenMode {
 public:
  static constexpr const char* kTitle = "ヤミツバキ";

  // Throws NoDisplay when there is no display or no renderer at all.
  explicit SdlWindow(Log& log, WindowOptions options = {});
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  std::string rendererName() const;
  bool vsync() const { return vsync_; }

  // Destroys the renderer and makes another of the same kind; every texture of the old one must be gone
  // first (texture_rebuild). Throws NoDisplay when none can be made.
  void remakeRenderer();

  // The window's own keys (full screen); true when the event was used up.
  bool handle(const SDL_Event& event);
  // Full screen is the desktop's size, the canvas letterboxed in it; a switch that fails leaves the
  // window as it was and says why in the log.
  void toggleFullscreen() { fullScreen_.set(!fullScreen_.on()); }
  bool fullscreen() const { return fullScreen_.on(); }
  bool fullScreen() const override { return fullscreen(); }
  void setFullScreen(bool on) override { fullScreen_.set(on); }
  // Where the window is, as the window system has it.
  const WindowPlacer& placer() const { return placer_; }

  // Shows what was drawn; the first time, says so in the log. `changed`: the boxes (`count` of them)
  // where it differs from what the window shows, which is all a software-drawn window needs to send to
  // the screen; none: everything.
  void present(const SDL_Rect* changed = nullptr, int count = 1);

  // Where a canvas box is in window coordinates, through the bars. (Mouse and touch events need no such
  // help: SDL's renderer gives their positions on the canvas already.)
  SDL_Rect canvasToWindow(const CanvasRect& area) const;
  // And back: a point of the window, in its own coordinates, on the canvas (centre origin, y up).
  Vec2 windowToCanvas(int x, int y) const;
  // A touch's place, as SDL gives it: a fraction of the page the renderer laid out (its logical size).
  Vec2 fractionToCanvas(float x, float y) const;

  // The whole window as it would be presented, bars included; call between drawing and present().
  SurfacePtr capture() const;
  // Writes capture() as PNG; false with the reason in the log.
  bool saveScreenshot(const std::filesystem::path& file) const;

 private:
  // The accelerated renderer unless `software`, else or failing that SDL's software one.
  void openRenderer(bool software);

  struct VideoSubsystem {
    VideoSubsystem();
    ~VideoSubsystem();
  };

  Log& log_;
  VideoSubsystem video_;
  WindowPtr window_;
  SdlWindowPlacer placer_{window_};
  FullScreen fullScreen_{placer_, log_};
  RendererPtr renderer_;
  bool vsync_ = false;
  bool software_ = false;   // SDL's software renderer: present() can send only what changed
  bool presented_ = false;  // the first frame has been shown
};

}  // namespace platform::sdl
