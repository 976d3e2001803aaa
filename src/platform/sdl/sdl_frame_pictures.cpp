#include "platform/sdl/sdl_frame_pictures.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {
namespace {

// An SDL stream that appends what is written to `bytes`.
SDL_RWops* streamInto(std::vector<std::uint8_t>& bytes) {
  SDL_RWops* out = SDL_AllocRW();
  if (out == nullptr) return nullptr;
  out->hidden.unknown.data1 = &bytes;
  out->size = [](SDL_RWops*) -> Sint64 { return -1; };
  out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    auto* into = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    into->insert(into->end(), from, from + size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return out;
}

}  // namespace

std::vector<std::uint8_t> SdlFramePictures::stagePicture(const Engine& engine, int maxWidth, int maxHeight) {
  // Drawn even while a script holds the window's drawing: the slot wants the page, not what was last shown.
  const bool held = renderer_.drawingHeld();
  renderer_.holdDrawing(false);
  renderer_.invalidate();
  renderer_.render(engine);
  SurfacePtr shot = window_.capture();
  renderer_.holdDrawing(held);
  // What the window presents next is drawn whole, as it stands then.
  renderer_.invalidate();
  if (!shot) return {};
  // The canvas without the bars about it, in the pixels read (more than the window's on a dense screen).
  SDL_Rect canvas = window_.canvasToWindow(CanvasRect{{0, 0}, {1600, 900}});
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_.window(), &windowW, &windowH);
  if (windowW > 0 && windowH > 0) {
    const double sx = static_cast<double>(shot->w) / windowW, sy = static_cast<double>(shot->h) / windowH;
    canvas = {static_cast<int>(canvas.x * sx), static_cast<int>(canvas.y * sy),
              static_cast<int>(canvas.w * sx), static_cast<int>(canvas.h * sy)};
  }
  canvas.x = std::max(canvas.x, 0);
  canvas.y = std::max(canvas.y, 0);
  canvas.w = std::min(canvas.w, shot->w - canvas.x);
  canvas.h = std::min(canvas.h, shot->h - canvas.y);
  if (canvas.w <= 0 || canvas.h <= 0) return {};
  const double scale =
      std::min({1.0, static_cast<double>(maxWidth) / canvas.w, static_cast<double>(maxHeight) / canvas.h});
  const int w = std::max(1, static_cast<int>(canvas.w * scale));
  const int h = std::max(1, static_cast<int>(canvas.h * scale));
  SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
  if (!small) return {};
  SDL_Rect to{0, 0, w, h};
  SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitScaled(shot.get(), &canvas, small.get(), &to) != 0) return {};
  std::vector<std::uint8_t> png;
  SDL_RWops* out = streamInto(png);
  if (out == nullptr || IMG_SavePNG_RW(small.get(), out, 1) != 0) return {};
  return png;
}

}  // namespace platform::sdl
