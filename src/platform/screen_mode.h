// platform/screen_mode.h — whether the game fills the screen, for a backend that has a window.
#pragma once

namespace platform {

class ScreenMode {
 public:
  virtual ~ScreenMode() = default;
  virtual bool fullScreen() const = 0;
  virtual void setFullScreen(bool on) = 0;
};

}  // namespace platform
