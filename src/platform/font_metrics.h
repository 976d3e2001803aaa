// platform/font_metrics.h — glyph advances of the backend's font, for laying out text.
#pragma once

namespace platform {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Horizontal advance of one code point at the given font size, in canvas units.
  virtual float advance(char32_t codePoint, float fontSize) const = 0;
  virtual float lineHeight(float fontSize) const = 0;
};

}  // namespace platform
