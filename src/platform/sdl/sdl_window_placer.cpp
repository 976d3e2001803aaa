/*
 * Carries out full-screen and placement requests for an SDL window, asking the X server directly
 * where the video driver is X11. The first question is whether system full screen can be relied
 * on; display(), place() and isAt() serve where it cannot, giving the area to fill, asking for it
 * and testing the result. Failures of the full-screen switch and the display lookup leave their
 * reason in error_, which a later success does not clear.
 */
#include "platform/sdl/sdl_window_placer.h"

#include <SDL_syswm.h>

#if YAMI_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {
namespace {

#if YAMI_X11
// The X display and window under an SDL window on X11; none on another video driver.
bool x11Of(SDL_Window* window, Display*& display, Window& x11) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return false;
  SDL_SysWMinfo info;
  // SDL reads the version to know which layout of the struct the caller was built with, so it must
  // be filled in before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x11 = info.info.x11.window;
  return true;
}

// A window manager that follows the desktop conventions names its own window on the root window.
bool windowManagerRuns(Display* display) {
  // True means look up only: None comes back when no client has ever named this atom, so no window
  // manager can have set the property.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // Asks for one 32-bit unit, enough for a single window id. A missing property still returns
  // Success, but with type None and count 0, hence the three tests below.
  int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &left, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type == XA_WINDOW && count == 1;
}
#endif

}  // namespace

bool SdlWindowPlacer::hasSystemFullScreen() const {
#if YAMI_X11
  Display* display = nullptr;
  Window x11 = 0;
  if (x11Of(window(), display, x11)) return windowManagerRuns(display);
#endif
  return true;
}

bool SdlWindowPlacer::inSystemFullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so both of SDL's full-screen kinds count.
  return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindowPlacer::setSystemFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  error_ = SDL_GetError();
  return false;
}

std::optional<Placement> SdlWindowPlacer::display() {
  int index = SDL_GetWindowDisplayIndex(window());
  SDL_Rect bounds{};
  if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
    error_ = std::string("no display bounds: ") + SDL_GetError();
    return std::nullopt;
  }
  return Placement{bounds.x, bounds.y, bounds.w, bounds.h, true};
}

Placement SdlWindowPlacer::placement() const {
  Placement p;
  SDL_GetWindowPosition(window(), &p.x, &p.y);
  SDL_GetWindowSize(window(), &p.width, &p.height);
  p.bordered = (SDL_GetWindowFlags(window()) & SDL_WINDOW_BORDERLESS) == 0;
  return p;
}

bool SdlWindowPlacer::place(const Placement& where) {
#ifdef __EMSCRIPTEN__
  // The page gives the canvas its size.
  (void)where;
#else
  SDL_SetWindowBordered(window(), where.bordered ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowPosition(window(), where.x, where.y);
  SDL_SetWindowSize(window(), where.width, where.height);
#endif
  // True says only that the requests were made; whether the window got there is for isAt() to
  // tell.
  return true;
}

// SDL's own figures are what it asked for; on X11 the server is asked where the window really is.
bool SdlWindowPlacer::isAt(const Placement& where) const {
#if YAMI_X11
  Display* display = nullptr;
  Window x11 = 0;
  if (x11Of(window(), display, x11)) {
    // Waits until the server has handled the requests sent so far, so that a move just asked for
    // is counted; False keeps the queued events.
    XSync(display, False);
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // The position in the attributes is relative to the parent window, so the window's own corner
    // (0, 0) is translated to the root instead.
    if (XGetWindowAttributes(display, x11, &attributes) == 0 ||
        XTranslateCoordinates(display, x11, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
      return false;
    return x == where.x && y == where.y && attributes.width == where.width &&
           attributes.height == where.height;
  }
#endif
  Placement now = placement();
  return now.x == where.x && now.y == where.y && now.width == where.width && now.height == where.height;
}

}  // namespace platform::sdl
