#include "platform/sdl/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/sdl/interface_style.h"
#include "platform/sdl/name_hash.h"
#include "platform/sdl/sdl_font_metrics.h"

namespace platform::sdl::placeholder_art {
namespace {

using interface_style::fromHsv;

float hueOf(std::string_view name) {
  return static_cast<float>(nameHash(name) % 360);
}

// Sizes below 1 become 1, so a caller may pass an empty box and still get a surface. Null when SDL
// cannot make it, which callers check before drawing.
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
  // Held to half of each side, so that opposite corners never overlap. spriteShape() repeats this
  // limit for the body and must change with it.
  radius = std::min({radius, r.w / 2, r.h / 2});
  for (int row = 0; row < r.h; ++row) {
    // With a square bottom the distance is r.h, which is larger than any row, so only the top rows
    // are curved.
    int fromEdge = std::min(row, roundBottom ? r.h - 1 - row : r.h);
    int inset = 0;
    if (fromEdge < radius) {
      // Measured at the middle of the row. With radius 4, row 0 has dy 3.5 and span 1.94, so its
      // inset is 2; row 1 has dy 2.5 and span 3.12, so its inset is 1; rows 2 and 3 have none.
      float dy = static_cast<float>(radius) - static_cast<float>(fromEdge) - 0.5f;
      float span = std::sqrt(std::max(0.0f, static_cast<float>(radius * radius) - dy * dy));
      inset = static_cast<int>(std::lround(static_cast<float>(radius) - span));
    }
    SDL_Rect line{r.x + inset, r.y + row, r.w - 2 * inset, 1};
    // SDL_FillRect replaces pixels, alpha included, and does not blend; card() relies on this to
    // lay its fill over its border.
    SDL_FillRect(s, &line, mapped(s, color));
  }
}

void fillCircle(SDL_Surface* s, int cx, int cy, int radius, SDL_Color color) {
  // Rows run from -radius to radius - 1 and are measured at their middles, so the circle is
  // exactly 2 * radius rows high and symmetric. Radius 2 gives rows 2, 4, 4 and 2 pixels wide.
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

// Moves each channel half of the way to white, so 100 becomes 177. The result is opaque whatever
// the alpha of `c`.
SDL_Color lighter(SDL_Color c) {
  auto up = [](Uint8 v) { return static_cast<Uint8>(v + (255 - v) / 2); };
  return {up(c.r), up(c.g), up(c.b), 255};
}

SDL_Color readableOn(SDL_Color c) {
  // Weighted by how bright each channel looks: {200, 150, 50} gives about 154, above 140, and so
  // takes dark letters. Alpha plays no part.
  float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luminance > 140 ? SDL_Color{20, 20, 24, 255} : SDL_Color{250, 250, 250, 255};
}

SurfacePtr nameLabel(std::string_view name, const SdlFontMetrics& fonts, int pixelSize) {
  TTF_Font* font = fonts.font(pixelSize);
  if (font == nullptr || name.empty()) return nullptr;
  return SurfacePtr(TTF_RenderUTF8_Blended(font, std::string(name).c_str(), {255, 255, 255, 255}));
}

// Tries smaller sizes in steps of 2 until the name fits. Size 8 is the floor and is accepted even
// when the name is still wider than maxWidth, so the caller may get a wider surface than it asked
// for. From 13 the sizes tried are 13, 11, 9 and 8.
SurfacePtr fittedName(std::string_view name, const SdlFontMetrics& fonts, int pixelSize, int maxWidth,
                      SDL_Color color, SDL_Color background) {
  std::string text(name);
  if (text.empty()) return nullptr;
  TTF_Font* font = nullptr;
  for (int size = pixelSize;; size -= 2) {
    font = fonts.font(std::max(size, 8));
    int w = 0, h = 0;
    if (font == nullptr || size <= 8 || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= maxWidth))
      break;
  }
  if (font == nullptr) return nullptr;
  SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), color));
  if (!rendered || background.a == 0) return rendered;
  SurfacePtr s = blankSurface(rendered->w, rendered->h);
  if (!s) return s;
  SDL_FillRect(s.get(), nullptr, mapped(s.get(), background));
  // The letters' soft edges must mix with the background; a plain copy would put their transparent
  // pixels in its place.
  SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(rendered.get(), nullptr, s.get(), nullptr);
  return s;
}

CardShape cardShape(int width, int height) {
  int shorter = std::min(width, height);
  CardShape shape;
  // The least radius of 4 still yields to half of the card's sides, so a 6 by 6 card gets no more
  // than 3. For 600 by 240, a twelfth of the shorter side gives 20, unless kLargestCardRadius is
  // lower, and the border is 4.
  shape.radius = std::min({std::max(4, shorter / 12), width / 2, height / 2, kLargestCardRadius});
  shape.border = std::max(2, shorter / 60);
  return shape;
}

SurfacePtr card(SDL_Color fill, int width, int height, CardShape shape) {
  return card(fill, lighter(fill), width, height, shape);
}

SurfacePtr card(SDL_Color fill, SDL_Color border, int width, int height, CardShape shape) {
  SurfacePtr s = blankSurface(width, height);
  if (!s) return s;
  fillRounded(s.get(), {0, 0, width, height}, shape.radius, border);
  // The inner radius is smaller by the border's width, which keeps the ring even round the
  // corners. When a side is no longer than two borders nothing is left to fill, and the card is
  // all border.
  fillRounded(s.get(), {shape.border, shape.border, width - 2 * shape.border, height - 2 * shape.border},
              shape.radius - shape.border, fill);
  return s;
}

// Measures the figure from the head down, each part starting from the one above. For 100 by 410
// the head radius is 20, its centre 32, the neck starts at 47 and the body at 57, 80 wide and 10
// from the left; the body's corner radius is 26, so topHeight is 83. Below topHeight the body has
// straight sides.
SpriteShape spriteShape(int width, int height) {
  SpriteShape s;
  s.headRadius = std::max(2, static_cast<int>(std::min(width * 0.2f, height * 0.12f)));
  s.headCentre = static_cast<int>(height * 0.03f) + s.headRadius;
  // A quarter of the radius above the bottom of the head, so that no gap shows between the round
  // head and the neck.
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
  // The surface is only as wide as the body, so the figure's middle is moved left by bodyLeft.
  int centre = width / 2 - shape.bodyLeft;
  fillCircle(s.get(), centre, shape.headCentre, shape.headRadius, fill);
  int neckWidth = std::max(2, shape.headRadius * 2 / 3);
  SDL_Rect neck{centre - neckWidth / 2, shape.neckTop, neckWidth, shape.headRadius / 2 + 2};
  SDL_FillRect(s.get(), &neck, mapped(s.get(), fill));
  // Given the body's full height, though the surface ends at topHeight and SDL clips the rest: a
  // shorter height could lower the corner radius and break the match with spriteShape().
  fillRounded(s.get(), {0, shape.bodyTop, shape.bodyWidth, height - shape.bodyTop}, shape.bodyWidth / 3, fill,
              false);
  return s;
}

namespace {

// A small, steady stream of numbers from a name, so that a scene keeps its shapes from run to run.
class Seeded {
 public:
  // The lowest bit is set because a xorshift generator that starts at zero gives zero for ever.
  explicit Seeded(std::string_view name) : state_(nameHash(name) | 1) {}
  float next() {  // in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 24 bits fit a float exactly, so the largest result stays below 1 and is not rounded
    // up to it.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }
  float between(float low, float high) { return low + (high - low) * next(); }

 private:
  std::uint64_t state_;
};

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb rgbOf(SDL_Color c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}
// `t` may lie outside 0 to 1, as it does where the glow in scene() is added to full coverage.
Rgb mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// 1 inside, 0 outside, over a pixel and a half across the edge: shapes stay soft when stretched.
float inside(float distanceOutside) {
  // The distance is in pixels and negative within the shape: -0.75 gives 1, 0 gives 0.5 and 0.75
  // gives 0.
  return std::clamp(0.5f - distanceOutside / 1.5f, 0.0f, 1.0f);
}

// Overwrites the pixel without blending. The surface must have 32-bit pixels and be locked, and x
// and y must lie within it, as nothing is checked here.
void put(SDL_Surface* s, int x, int y, Rgb c, float alpha = 1) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
  row[x] = SDL_MapRGBA(s->format, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
}

}  // namespace

// Takes its random numbers in a fixed order, those for both kinds of scene each time. Adding,
// removing or reordering a draw changes the shapes of existing names.
SurfacePtr scene(std::string_view name) {
  SurfacePtr s = blankSurface(kSceneWidth, kSceneHeight);
  if (!s) return s;
  Seeded seed(name);
  float hue = hueOf(name);
  auto tone = [hue](float shift, float saturation, float value) {
    return rgbOf(fromHsv(hue + shift + 360, saturation, value));
  };
  const float w = kSceneWidth, h = kSceneHeight;
  bool outdoors = seed.next() < 0.5f;
  // Outdoors: a sky darkening upwards, a low moon or sun, two ridges of hills. Indoors: a wall, a
  // window, the floor and a low piece of furniture.
  Rgb top = outdoors ? tone(0, 0.38f, 0.17f) : tone(0, 0.22f, 0.26f);
  Rgb low = outdoors ? tone(25, 0.30f, 0.33f) : tone(0, 0.22f, 0.31f);
  float discX = seed.between(0.15f, 0.85f) * w, discY = seed.between(0.14f, 0.32f) * h;
  float discR = seed.between(5, 9);
  float ridge[2][3];
  // For each ridge: its height as a share of the picture's, how many half waves cross the width,
  // and where the wave starts.
  for (auto& r : ridge)
    r[0] = seed.between(0.03f, 0.09f), r[1] = seed.between(1.5f, 4), r[2] = seed.between(0, 6.3f);
  float windowX = seed.between(0.1f, 0.62f) * w, windowW = seed.between(0.18f, 0.28f) * w;
  float windowY = 0.16f * h, windowH = seed.between(0.3f, 0.4f) * h;
  float floorY = seed.between(0.7f, 0.78f) * h;
  float boxX = seed.between(0.05f, 0.7f) * w, boxW = seed.between(0.15f, 0.3f) * w;
  float boxH = seed.between(0.12f, 0.2f) * h;
  Rgb disc = tone(45, 0.18f, 0.36f), nearHill = tone(190, 0.30f, 0.12f), farHill = tone(200, 0.25f, 0.19f);
  Rgb pane = tone(200, 0.25f, 0.34f), frame = tone(0, 0.2f, 0.18f), floor = tone(30, 0.30f, 0.16f);
  Rgb furniture = tone(20, 0.3f, 0.12f);
  SDL_LockSurface(s.get());
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      Rgb c = mix(top, low, fy / h);
      if (outdoors) {
        float d = std::hypot(fx - discX, fy - discY);
        // A faint glow is added to the disc and fades out 14 pixels beyond its edge: 0.15 at the
        // edge, 0.075 at 7 pixels.
        c = mix(c, disc, inside(d - discR) + 0.15f * std::max(0.0f, 1 - (d - discR) / 14));
        // The far ridge goes first, so that the near one covers it.
        for (int i = 0; i < 2; ++i) {
          float base = (i == 0 ? 0.62f : 0.74f) * h;
          float hill = base - h * ridge[i][0] * std::sin(ridge[i][1] * fx / w * 3.14159f + ridge[i][2]);
          c = mix(c, i == 0 ? farHill : nearHill, inside(hill - fy));
        }
      } else {
        auto box = [&](float left, float topY, float width, float height) {
          // The largest of the signed distances to the four sides: negative inside the box,
          // positive outside.
          float dx = std::max(left - fx, fx - (left + width)), dy = std::max(topY - fy, fy - (topY + height));
          return inside(std::max(dx, dy));
        };
        c = mix(c, frame, box(windowX - 1.5f, windowY - 1.5f, windowW + 3, windowH + 3));
        c = mix(c, mix(pane, low, (fy - windowY) / windowH * 0.5f), box(windowX, windowY, windowW, windowH));
        c = mix(c, floor, inside(floorY - fy));
        // Two pixels taller than its stand above the floor line, so that no soft seam shows where
        // it meets the floor.
        c = mix(c, furniture, box(boxX, floorY - boxH, boxW, boxH + 2));
      }
      put(s.get(), x, y, c);
    }
  SDL_UnlockSurface(s.get());
  return s;
}

// Blends the four nearest pixels for a point given as shares of the width and height. At width 2,
// u = 0.5 falls at x = 0.5, halfway between the two pixels. The picture must have 32-bit pixels
// and not be empty; the result is always opaque.
SDL_Color colourAt(const SDL_Surface& picture, float u, float v) {
  const SDL_Surface* s = &picture;
  const int w = s->w, h = s->h;
  // Pixel centres, as a smooth stretch samples them, clamped at the edges.
  float x = std::clamp(u * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
  float y = std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [s](int px, int py) {
    Uint32 value = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch)[px];
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  SDL_Color a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
  auto blend = [&](Uint8 p, Uint8 q, Uint8 r, Uint8 t) {
    float top = p + (q - p) * fx, bottom = r + (t - r) * fx;
    return static_cast<Uint8>(std::lround(top + (bottom - top) * fy));
  };
  return {blend(a.r, b.r, c.r, d.r), blend(a.g, b.g, c.g, d.g), blend(a.b, b.b, c.b, d.b), 255};
}

// Draws the whole scene for a single point. For many points draw it once and ask colourAt(), as
// eventPicture() does. Transparent black when the scene cannot be made.
SDL_Color sceneColourAt(std::string_view name, float u, float v) {
  SurfacePtr s = scene(name);
  if (!s) return {0, 0, 0, 0};
  return colourAt(*s, u, v);
}

bool isEventPicture(std::string_view name) {
  return name.size() > 2 && name.substr(0, 2) == "cg";
}

// The name must have at least two characters, since substr(2) throws on a shorter one;
// isEventPicture() makes sure of that. Without a backdrop the picture stays blank.
SurfacePtr eventPicture(std::string_view name) {
  SurfacePtr backdrop = scene(name);
  SurfacePtr s = blankSurface(kEventWidth, kEventHeight);
  if (!backdrop || !s) return s;
  // The heroine of "cgMTR05_4" is MTR; dark enough in her colour that white letters still read on her.
  const std::optional<float> heroine = interface_style::heroineHue(name.substr(2));
  // A name that belongs to no heroine takes the hue of its hash.
  const float hue = heroine ? *heroine : hueOf(name);
  const Rgb figure = rgbOf(fromHsv(hue, 0.45f, 0.44f)), frame = rgbOf(fromHsv(hue, 0.2f, 0.5f));
  Seeded seed(name);
  const float w = kEventWidth, h = kEventHeight;
  // This stream starts afresh from the same name as the scene's, so its first number is the one
  // that chose outdoors or indoors: the figure stands left of the middle outdoors and at or right
  // of it indoors.
  const float cx = seed.between(0.35f, 0.65f) * w;
  const float headY = 0.4f * h, headR = 0.1f * h;
  const float bodyY = 1.05f * h, bodyRx = 0.15f * w, bodyRy = 0.46f * h;
  const float neckHalf = headR * 0.4f, neckTop = headY, neckBottom = bodyY - bodyRy + 2;
  const float frameFrom = 4, frameWidth = 3;
  SDL_LockSurface(s.get());
  for (int y = 0; y < kEventHeight; ++y)
    for (int x = 0; x < kEventWidth; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      Rgb c = rgbOf(colourAt(*backdrop, fx / w, fy / h));
      float head = std::hypot(fx - cx, fy - headY) - headR;
      // Rounder than an ellipse, so that the figure has shoulders.
      float bx = std::pow(std::abs(fx - cx) / bodyRx, 4.0f),
            by = std::pow(std::abs(fy - bodyY) / bodyRy, 4.0f);
      // Zero on the edge and scaled to roughly pixels. At 0.8 of both radii the fourth powers add
      // up to 0.82, which is inside; the squares of an ellipse would give 1.28, outside.
      float body = (std::pow(bx + by, 0.25f) - 1) * std::min(bodyRx, bodyRy);
      float neck = std::max({std::abs(fx - cx) - neckHalf, neckTop - fy, fy - neckBottom});
      // The smallest distance joins head, body and neck into one shape, so no seams show where
      // they overlap.
      c = mix(c, figure, inside(std::min({head, body, neck})));
      float edge = std::min({fx, fy, w - fx, h - fy});
      // A ring from 4 to 7 pixels in from the nearest edge; at 5.5 both distances are -1.5, which
      // is full colour.
      c = mix(c, frame, inside(std::max(frameFrom - edge, edge - frameFrom - frameWidth)));
      put(s.get(), x, y, c);
    }
  SDL_UnlockSurface(s.get());
  return s;
}

// Reads the number at the end of a name: "MTR05" gives 5, "cgMTR05_4" gives 4, and a name without
// final digits gives 0. Only the first six of those digits count, which keeps the result within an
// int.
int poseOf(std::string_view name) {
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  int pose = 0;
  for (std::size_t i = digits; i < name.size() && i < digits + 6; ++i) pose = pose * 10 + (name[i] - '0');
  return pose;
}

SurfacePtr face(int pose, int size) {
  size = std::max(size, 8);
  SurfacePtr s = blankSurface(size, size);
  if (!s) return s;
  const Rgb ink{0.14f, 0.11f, 0.16f};
  const float unit = static_cast<float>(size);
  const float stroke = std::max(1.5f, unit * 0.035f);
  // Twelve faces in all, repeating from pose 12 on. Pose 7 has eyes 1 (closed) and mouth 2 (open).
  int eyes = pose % 3, mouth = (pose / 3) % 4;
  // Distance from a point to an arc of a circle, the arc from angle `from` to `to` (radians, y down).
  auto arc = [](float x, float y, float cx, float cy, float r, float from, float to) {
    // atan2 gives -π to π, while arcs here may run past π. Straight up is -1.57, which becomes
    // 4.71 and so falls within 3.4 to 6.0.
    float a = std::atan2(y - cy, x - cx);
    if (a < from) a += 6.28318f;
    if (a >= from && a <= to) return std::abs(std::hypot(x - cx, y - cy) - r);
    // Past either end of the arc the distance is to the nearer end point, which gives strokes
    // round ends.
    float ax = cx + r * std::cos(from), ay = cy + r * std::sin(from);
    float bx = cx + r * std::cos(to), by = cy + r * std::sin(to);
    return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
  };
  SDL_LockSurface(s.get());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      float shade = 0;
      for (float eyeX : {0.34f * unit, 0.66f * unit}) {
        float eyeY = 0.46f * unit, r = 0.065f * unit;
        float d = 0;
        if (eyes == 0)  // open
          d = std::hypot(fx - eyeX, fy - eyeY) - r;
        else if (eyes == 1)  // closed, smiling
          d = arc(fx, fy, eyeX, eyeY + r * 0.6f, r * 1.1f, 3.4f, 6.0f) - stroke / 2;
        else  // lowered
          d = std::max(std::abs(fy - eyeY) - stroke / 2, std::abs(fx - eyeX) - r * 1.1f);
        // The factor narrows the soft edge from a pixel and a half to one, for crisper lines.
        // Taking the larger shade keeps one feature from erasing another.
        shade = std::max(shade, inside(d * 1.5f));
      }
      float mouthX = 0.5f * unit, mouthY = 0.7f * unit, r = 0.12f * unit;
      float d = 0;
      if (mouth == 0)  // a smile
        d = arc(fx, fy, mouthX, mouthY - r * 0.9f, r, 0.5f, 2.64f) - stroke / 2;
      else if (mouth == 1)  // a straight line
        d = std::max(std::abs(fy - mouthY) - stroke / 2, std::abs(fx - mouthX) - r * 0.7f);
      else if (mouth == 2)  // open
        d = std::hypot((fx - mouthX) / 0.8f, fy - mouthY) - r * 0.45f;
      else  // turned down
        d = arc(fx, fy, mouthX, mouthY + r * 0.9f, r * 0.8f, 3.8f, 5.62f) - stroke / 2;
      shade = std::max(shade, inside(d * 1.5f));
      // The shade becomes the ink's alpha, and pixels without ink stay transparent, so the face
      // can be laid over a figure.
      if (shade > 0) put(s.get(), x, y, ink, shade);
    }
  SDL_UnlockSurface(s.get());
  return s;
}

}  // namespace platform::sdl::placeholder_art
