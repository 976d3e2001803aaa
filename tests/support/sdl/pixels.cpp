/*
 * Reads single pixels from SDL surfaces and picture files and compares them channel by channel. A
 * picture is decoded and converted to a 32-bit format, then read by the same code as a drawn
 * surface, and failure at any step gives one marker colour.
 */
#include "support/sdl/pixels.h"

#include <SDL_image.h>

#include <cstdlib>

#include "platform/sdl/sdl_handles.h"

namespace sdl_testing {

namespace {
constexpr SDL_Color kNoPixel = {255, 0, 255, 0};
}  // namespace

SDL_Color pixelAt(const SDL_Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return kNoPixel;
  // The pitch counts bytes and may include padding, so the row is found before the cast to pixels.
  const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  SDL_Color c{0, 0, 0, 255};
  SDL_GetRGB(value, surface.format, &c.r, &c.g, &c.b);
  return c;
}

SDL_Color pixelOf(const std::filesystem::path& picture, int x, int y) {
  platform::sdl::SurfacePtr image(IMG_Load(picture.c_str()));
  if (!image) return kNoPixel;
  platform::sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGB888, 0));
  return rgb ? pixelAt(*rgb, x, y) : kNoPixel;
}

bool near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string describe(SDL_Color c) {
  return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace sdl_testing
