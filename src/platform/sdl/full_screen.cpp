#include "platform/sdl/full_screen.h"

#include "platform/log.h"

namespace platform::sdl {

bool FullScreen::on() const {
  return placed_ || placer_.inSystemFullScreen();
}

bool FullScreen::set(bool on) {
  if (on == this->on()) return true;
  Placement before = placer_.placement();
  bool systemBefore = placer_.inSystemFullScreen();
  if (on) windowed_ = before;
  std::optional<std::string> failure =
      placer_.hasSystemFullScreen() ? switchBySystem(on) : switchByPlacing(on);
  if (!failure) return true;
  // Back as it was: SDL may have half switched.
  if (placer_.inSystemFullScreen() != systemBefore) placer_.setSystemFullScreen(systemBefore);
  if (placer_.placement() != before) placer_.place(before);
  log_.write(std::string("window: cannot switch full screen ") + (on ? "on" : "off") + ": " + *failure +
             "; the window is left as it was");
  return false;
}

std::optional<std::string> FullScreen::switchBySystem(bool on) {
  if (!placer_.setSystemFullScreen(on)) return placer_.error();
  // Leaving it, SDL keeps the desktop's size for the window on some systems: the window goes back to
  // where it was.
  if (!on && placer_.placement() != windowed_ && !placer_.place(windowed_)) return placer_.error();
  return std::nullopt;
}

std::optional<std::string> FullScreen::switchByPlacing(bool on) {
  Placement target = windowed_;
  if (on) {
    std::optional<Placement> display = placer_.display();
    if (!display) return placer_.error();
    target = *display;
    target.bordered = false;
  }
  if (!placer_.place(target)) return placer_.error();
  if (!placer_.isAt(target)) return "the window did not take its place on the screen";
  placed_ = on;
  return std::nullopt;
}

}  // namespace platform::sdl
