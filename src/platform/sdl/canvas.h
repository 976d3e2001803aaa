// platform/sdl/canvas.h — the reference canvas the stage is authored on: 1600×900 units with the origin
// at its centre and y up. SDL draws on the same canvas (as its logical size) from the top left, y down.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/canvas_rect.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace platform::sdl {

inline constexpr int kCanvasWidth = 1600;
inline constexpr int kCanvasHeight = 900;

inline float screenX(float canvasX) {
  return canvasX + kCanvasWidth / 2.0f;
}
inline float screenY(float canvasY) {
  return kCanvasHeight / 2.0f - canvasY;
}
inline Vec2 screenToCanvas(float x, float y) {
  return {x - kCanvasWidth / 2.0f, kCanvasHeight / 2.0f - y};
}
inline SDL_FRect toScreen(const CanvasRect& r) {
  return {screenX(r.left()), screenY(r.top()), r.size.x, r.size.y};
}

inline bool hasArea(Vec2 size) {
  return size.x > 0 && size.y > 0;
}

// Where an object's centre is on the canvas: positions are relative to the parent's centre.
inline Vec2 canvasCentre(const GameObject& object) {
  Vec2 p;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    p.x += o->rect.position.x;
    p.y += o->rect.position.y;
  }
  return p;
}

// A colour channel of 0..1 as a byte; out-of-range values clamp.
inline Uint8 toByte(float channel) {
  if (!(channel > 0)) return 0;
  return static_cast<Uint8>(std::lround(std::min(channel, 1.0f) * 255));
}

}  // namespace platform::sdl
