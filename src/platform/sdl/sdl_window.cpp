#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <SDL_syswm.h>

#include <cmath>

#if YAMI_X11
#include <X11/Xlib.h>
#endif

#include "platform/log.h"
#include "platform/sdl/compose_file.h"
#include "platform/sdl/kept_frame.h"

namespace platform::sdl {
namespace {

// GL on an X server without direct rendering (Xvfb, a VNC or remote display) is drawn by Mesa on the
// processor, after loading LLVM and compiling shaders: a tenth of a second before the first frame, and
// frames no faster than SDL's own software renderer draws them. Direct rendering is what a GPU driver
// offers (DRI3 or DRI2 with Mesa, NV-GLX with NVIDIA's).
bool glOnlyInSoftware(SDL_Window* window) {
#if YAMI_X11
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error) != 0) return false;
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace

SdlWindow::VideoSubsystem::VideoSubsystem() {
  const ComposeFileSkipped skipped;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw NoDisplay(std::string("cannot open the display: ") + SDL_GetError());
}

SdlWindow::VideoSubsystem::~VideoSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindow::SdlWindow(Log& log, WindowOptions options) : log_(log) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw NoDisplay(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), 320, 180);

  // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as asked.
  bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!options.softwareRenderer && !chosen && glOnlyInSoftware(window_.get())) {
    options.softwareRenderer = true;
    log_.write("window: the display has no direct rendering; drawing in software");
  }
  // The draw list draws again only what changed where the window keeps what it showed.
  keepPresentedFrames();
  openRenderer(options.softwareRenderer);
  // SDL keeps the display awake by default; here the game decides, through setKeepAwake.
  SDL_EnableScreenSaver();
  // Typing goes nowhere until a text input is clicked, and no IME window opens before that.
  SDL_StopTextInput();
  log_.write("window: " + std::to_string(options.width) + "x" + std::to_string(options.height) +
             ", renderer " + rendererName() + (vsync_ ? " with vsync" : ""));
}

void SdlWindow::openRenderer(bool software) {
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!software) {
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_)
      log_.write(std::string("window: no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
  }
  // Software drawing goes to the window's own surface, not through a texture of a GL context.
  if (!renderer_ && !chosen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw NoDisplay(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;

  SDL_RenderSetLogicalSize(renderer_.get(), kCanvasWidth, kCanvasHeight);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlWindow::remakeRenderer() {
  const bool software = software_;
  renderer_.reset();
  openRenderer(software);
  log_.write("window: renderer " + rendererName() + " made again");
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  window_.reset();
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

bool SdlWindow::handle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  SDL_Keycode key = event.key.keysym.sym;
  bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    toggleFullscreen();
    return true;
  }
  return false;
}

void SdlWindow::present(const SDL_Rect* changed, int count) {
  if (software_ && changed != nullptr) {
    // What SDL_RenderPresent does for a software-drawn window, but for the changed part only.
    SDL_RenderFlush(renderer_.get());
    if (count > 0) SDL_UpdateWindowSurfaceRects(window_.get(), changed, count);
  } else {
    SDL_RenderPresent(renderer_.get());
  }
  // Start-up ends here for the player; the start benchmarks time the program to this line.
  if (!presented_) log_.write("window: first frame shown");
  presented_ = true;
}

SDL_Rect SdlWindow::canvasToWindow(const CanvasRect& area) const {
  SDL_FRect r = toScreen(area);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  SDL_RenderLogicalToWindow(renderer_.get(), r.x, r.y, &x0, &y0);
  SDL_RenderLogicalToWindow(renderer_.get(), r.x + r.w, r.y + r.h, &x1, &y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SdlWindow::windowToCanvas(int x, int y) const {
  float logicalX = 0, logicalY = 0;
  SDL_RenderWindowToLogical(renderer_.get(), x, y, &logicalX, &logicalY);
  return screenToCanvas(logicalX, logicalY);
}

Vec2 SdlWindow::fractionToCanvas(float x, float y) const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_.get(), &w, &h);
  if (w <= 0 || h <= 0) w = kCanvasWidth, h = kCanvasHeight;
  return screenToCanvas(x * static_cast<float>(w), y * static_cast<float>(h));
}

SurfacePtr SdlWindow::capture() const {
  SDL_Renderer* r = renderer_.get();
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
  // Reading is limited to the viewport; without a logical size the viewport is the whole window.
  SDL_RenderSetLogicalSize(r, 0, 0);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
  // Without alpha: a GPU's back buffer may hold any alpha, and a screenshot is what the eye sees.
  if (shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) != 0)
    shot.reset();
  SDL_RenderSetLogicalSize(r, logicalW, logicalH);
  return shot;
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) const {
  SurfacePtr shot = capture();
  if (!shot) {
    log_.write(std::string("screenshot: cannot read the window: ") + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
    log_.write("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  log_.write("screenshot: " + file.string());
  return true;
}

}  // namespace platform::sdl
