// platform/sdl/full_screen.h — full screen as the desktop's size, switched on and off the same way with
// or without a window manager, and the window left as it was when a switch fails.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Log;
}

namespace platform::sdl {

// Where a window is on the screen, in the display's coordinates.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool bordered = true;
  bool operator==(const Placement&) const = default;
};

// What full screen asks of the window system. Each call that can fail says why in error().
class WindowPlacer {
 public:
  virtual ~WindowPlacer() = default;
  // Whether the window system has full screen of its own (a window manager, the browser). Without one,
  // as on an X server with no window manager, asking for it changes nothing but SDL's idea of the
  // window's size: the game then covers the display with a borderless window itself.
  virtual bool hasSystemFullScreen() const = 0;
  virtual bool inSystemFullScreen() const = 0;
  virtual bool setSystemFullScreen(bool on) = 0;
  // The bounds of the display the window is on.
  virtual std::optional<Placement> display() = 0;
  virtual Placement placement() const = 0;
  virtual bool place(const Placement& where) = 0;
  // Whether the screen shows the window where asked, as the display server has it.
  virtual bool isAt(const Placement& where) const = 0;
  virtual std::string error() const = 0;
};

class FullScreen {
 public:
  FullScreen(WindowPlacer& placer, Log& log) : placer_(placer), log_(log) {}

  bool on() const;
  // False when the switch failed: the window is where it was, and the log says why.
  bool set(bool on);

 private:
  std::optional<std::string> switchBySystem(bool on);
  std::optional<std::string> switchByPlacing(bool on);

  WindowPlacer& placer_;
  Log& log_;
  bool placed_ = false;  // covering the display as a borderless window of the game's own placing
  Placement windowed_;   // where the window was before full screen
};

}  // namespace platform::sdl
