// platform/math.h — the small value types the stage is made of.
#pragma once

namespace platform {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A tint colour multiplies the picture's own colours: white with alpha a shows the picture at opacity a.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
  static constexpr Color black(float alpha = 1) { return {0, 0, 0, alpha}; }
};

}  // namespace platform
