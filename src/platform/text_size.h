// platform/text_size.h — the reader's text size: how much larger text is drawn and how much room a label
// takes for it; the game lays its labels out by it and the book tool's fit check measures by it.
#pragma once

#include "platform/math.h"

namespace platform {

// A one-line label is never made wider than this, so that it stays inside the 1600-wide canvas.
inline constexpr float kWidestGrownLabel = 1500;

inline float textScale(int percent) {
  return static_cast<float>(percent) / 100.0f;
}

// A label's area at that size. One that breaks its lines keeps its width and grows in height by the
// square of the scale: each line is taller, and a line holds fewer letters, so the text takes more of
// them. A one-line label grows both ways, up to kWidestGrownLabel wide.
inline Vec2 grownTextArea(Vec2 size, bool breaksLines, int percent) {
  const float scale = textScale(percent);
  if (breaksLines) return {size.x, size.y * scale * scale};
  const float width = size.x * scale;
  return {width < kWidestGrownLabel ? width : (size.x > kWidestGrownLabel ? size.x : kWidestGrownLabel),
          size.y * scale};
}

}  // namespace platform
