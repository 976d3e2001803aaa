// platform/canvas_rect.h — a box on the stage's canvas, by its centre, in canvas units (y up).
#pragma once

#include "platform/math.h"

namespace platform {

struct CanvasRect {
  Vec2 centre;
  Vec2 size;

  // Half-open, so that boxes side by side never share a point and an empty box holds none.
  bool contains(Vec2 p) const {
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return dx >= -size.x / 2 && dx < size.x / 2 && dy > -size.y / 2 && dy <= size.y / 2;
  }
  float left() const { return centre.x - size.x / 2; }
  float top() const { return centre.y + size.y / 2; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

}  // namespace platform
