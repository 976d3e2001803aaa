/*
 * Paints placeholder pictures into memory surfaces: rounded cards, the top of a standing figure,
 * and name texts. Hues come from a hash of the name, so the same name gets the same colours, while
 * cardShape() and spriteShape() derive proportions from the size alone for the painting code to
 * follow. Shapes are filled row by row onto a transparent surface. A surface that cannot be made
 * comes back as null.
 */
#include "platform/sdl/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/name_hash.h"
#include "platform/sdl/sdl_font_metrics.h"

namespace platform::sdl::placeholder_art {
namespace {

// Picks two channels by the hue's 60-degree sector, then lifts all three by m. Hue 90, saturation
// 0.5, value 0.78: c is 0.39, x 0.195, m 0.39, giving 149, 199, 99. The hue must not be negative,
// as fmod keeps the sign.
SDL_Color fromHsv(float hue, float saturation, float value) {
  float c = value * saturation;
  float h = std::fmod(hue, 360.0f) / 60.0f;
  float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  float m = value - c;
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(r + m), byte(g + m), byte(b + m), 255};
}

float hueOf(std::string_view name) {
  return static_cast<float>(nameHash(name) % 360);
}

SurfacePtr blankSurface(int width, int height) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return s;
}

Uint32 mapped(const SDL_Surface* s, SDL_Color c) {
  return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

// Corners rounded row by row; a square bottom suits a silhouette's body.
void fillRounded(SDL_Surface* s, SDL_Rect r, int radius, SDL_Color color, bool roundBottom = true) {
  radius = std::min({radius, r.w / 2, r.h / 2});
  for (int row = 0; row < r.h; ++row) {
    // With a square bottom the second distance is never the smaller one, so only the top rows are
    // rounded.
    int fromEdge = std::min(row, roundBottom ? r.h - 1 - row : r.h);
    int inset = 0;
    if (fromEdge < radius) {
      // Measured at the row's middle, hence the half. Radius 10, row 0: dy is 9.5, span about 3.1,
      // so the line starts 7 pixels in; by row 9 the inset is 0.
      float dy = static_cast<float>(radius) - static_cast<float>(fromEdge) - 0.5f;
      float span = std::sqrt(std::max(0.0f, static_cast<float>(radius * radius) - dy * dy));
      inset = static_cast<int>(std::lround(static_cast<float>(radius) - span));
    }
    SDL_Rect line{r.x + inset, r.y + row, r.w - 2 * inset, 1};
    SDL_FillRect(s, &line, mapped(s, color));
  }
}

void fillCircle(SDL_Surface* s, int cx, int cy, int radius, SDL_Color color) {
  // Covers 2 × radius rows, with cy on the boundary between the two middle ones.
  for (int dy = -radius; dy < radius; ++dy) {
    float y = static_cast<float>(dy) + 0.5f;
    int half =
        static_cast<int>(std::lround(std::sqrt(std::max(0.0f, static_cast<float>(radius * radius) - y * y))));
    SDL_Rect line{cx - half, cy + dy, 2 * half, 1};
    SDL_FillRect(s, &line, mapped(s, color));
  }
}

}  // namespace

SDL_Color colorOf(std::string_view name) {
  return fromHsv(hueOf(name), 0.5f, 0.78f);
}

SDL_Color backgroundColorOf(std::string_view name) {
  return fromHsv(hueOf(name), 0.45f, 0.32f);
}

SDL_Color lighter(SDL_Color c) {
  // Halfway to white: 100 becomes 177.
  auto up = [](Uint8 v) { return static_cast<Uint8>(v + (255 - v) / 2); };
  return {up(c.r), up(c.g), up(c.b), 255};
}

SDL_Color readableOn(SDL_Color c) {
  // Weighted by how bright each channel looks, on a 0 to 255 scale: 149, 199, 99 comes to about
  // 173 and gets dark text.
  float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luminance > 140 ? SDL_Color{20, 20, 24, 255} : SDL_Color{250, 250, 250, 255};
}

SurfacePtr nameLabel(std::string_view name, const SdlFontMetrics& fonts, int pixelSize) {
  TTF_Font* font = fonts.font(pixelSize);
  if (font == nullptr || name.empty()) return nullptr;
  return SurfacePtr(TTF_RenderUTF8_Blended(font, std::string(name).c_str(), {255, 255, 255, 255}));
}

SurfacePtr fittedName(std::string_view name, const SdlFontMetrics& fonts, int pixelSize, int maxWidth,
                      SDL_Color color, SDL_Color background) {
  std::string text(name);
  if (text.empty()) return nullptr;
  TTF_Font* font = nullptr;
  // Shrinks by 2 until the text fits. Size 8 is the floor and is taken even when the text is still
  // too wide: from 13 it tries 11, 9, then 8.
  for (int size = pixelSize;; size -= 2) {
    font = fonts.font(std::max(size, 8));
    int w = 0, h = 0;
    if (font == nullptr || size <= 8 || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= maxWidth))
      break;
  }
  if (font == nullptr) return nullptr;
  SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), color));
  // A background with zero alpha means the bare text; otherwise the text is blended over a filled
  // box of its own size.
  if (!rendered || background.a == 0) return rendered;
  SurfacePtr s = blankSurface(rendered->w, rendered->h);
  if (!s) return s;
  SDL_FillRect(s.get(), nullptr, mapped(s.get(), background));
  SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(rendered.get(), nullptr, s.get(), nullptr);
  return s;
}

CardShape cardShape(int width, int height) {
  int shorter = std::min(width, height);
  CardShape shape;
  // A 300 by 200 card gets radius 16, unless the largest radius is smaller, and border 3. The half
  // sizes keep tiny cards from getting corners larger than themselves.
  shape.radius = std::min({std::max(4, shorter / 12), width / 2, height / 2, kLargestCardRadius});
  shape.border = std::max(2, shorter / 60);
  return shape;
}

SurfacePtr card(SDL_Color fill, int width, int height, CardShape shape) {
  SurfacePtr s = blankSurface(width, height);
  if (!s) return s;
  fillRounded(s.get(), {0, 0, width, height}, shape.radius, lighter(fill));
  // The fill covers all but a rim of the lighter shape. Its radius is smaller by the border, which
  // keeps the rim even around the corners.
  fillRounded(s.get(), {shape.border, shape.border, width - 2 * shape.border, height - 2 * shape.border},
              shape.radius - shape.border, fill);
  return s;
}

// At 200 by 420 the head radius is 40 and its centre at row 52, the neck starts at 82, overlapping
// the head by a quarter radius, and the body starts at 102, 160 wide. Its corners end 53 rows
// down, so topHeight is 155; below that the body has straight sides.
SpriteShape spriteShape(int width, int height) {
  SpriteShape s;
  s.headRadius = std::max(2, static_cast<int>(std::min(width * 0.2f, height * 0.12f)));
  s.headCentre = static_cast<int>(height * 0.03f) + s.headRadius;
  s.neckTop = s.headCentre + s.headRadius - s.headRadius / 4;
  s.bodyTop = s.neckTop + s.headRadius / 2;
  s.bodyWidth = static_cast<int>(width * 0.8f);
  s.bodyLeft = (width - s.bodyWidth) / 2;
  int bodyRadius = std::min({s.bodyWidth / 3, s.bodyWidth / 2, (height - s.bodyTop) / 2});
  // The neck reaches two rows into the body.
  s.topHeight = std::clamp(s.bodyTop + std::max(bodyRadius, 2), 0, height);
  return s;
}

SurfacePtr spriteTop(SDL_Color fill, int width, int height) {
  SpriteShape shape = spriteShape(width, height);
  SurfacePtr s = blankSurface(shape.bodyWidth, shape.topHeight);
  if (!s) return s;
  // The surface begins at the body's left edge, so the figure's middle shifts by bodyLeft: 100
  // becomes 80 for a width of 200.
  int centre = width / 2 - shape.bodyLeft;
  fillCircle(s.get(), centre, shape.headCentre, shape.headRadius, fill);
  int neckWidth = std::max(2, shape.headRadius * 2 / 3);
  SDL_Rect neck{centre - neckWidth / 2, shape.neckTop, neckWidth, shape.headRadius / 2 + 2};
  SDL_FillRect(s.get(), &neck, mapped(s.get(), fill));
  // Passes the whole body's height, though the surface ends at topHeight, so the corner radius is
  // that of the full figure; SDL clips the rows beyond.
  fillRounded(s.get(), {0, shape.bodyTop, shape.bodyWidth, height - shape.bodyTop}, shape.bodyWidth / 3, fill,
              false);
  return s;
}

}  // namespace platform::sdl::placeholder_art
