// platform/sdl/sdl_window_placer.h — what full screen asks of the window system, for an SDL window:
// SDL's own full screen where a window manager or the browser does it, and on an X server without a
// window manager the window's place as the server has it.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/full_screen.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class SdlWindowPlacer final : public WindowPlacer {
 public:
  // The window may be opened after the placer is made, but before it is used.
  explicit SdlWindowPlacer(const WindowPtr& window) : window_(window) {}

  bool hasSystemFullScreen() const override;
  bool inSystemFullScreen() const override;
  bool setSystemFullScreen(bool on) override;
  std::optional<Placement> display() override;
  Placement placement() const override;
  bool place(const Placement& where) override;
  bool isAt(const Placement& where) const override;
  std::string error() const override { return error_; }

 private:
  SDL_Window* window() const { return window_.get(); }

  const WindowPtr& window_;
  std::string error_;
};

}  // namespace platform::sdl
