// platform/sdl/canvas.h — the reference canvas the stage is authored on: 1600×900 units with the origin
// at its centre and y up. SDL knows the same canvas (as its logical size, for pointer positions) from the
// top left, y down; the renderer draws it in the window's own pixels through a CanvasView.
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

// Where the canvas lies in the window's pixels: scaled to fit and centred, with bars where the window's
// shape differs — placed as SDL places its logical size, so that a click lands where things are drawn.
struct CanvasView {
  int outputWidth = kCanvasWidth;
  int outputHeight = kCanvasHeight;
  SDL_Rect area{0, 0, kCanvasWidth, kCanvasHeight};  // the canvas, in window pixels
  float scale = 1;                                   // window pixels per canvas unit

  static CanvasView fit(int outputWidth, int outputHeight) {
    CanvasView view;
    view.outputWidth = std::max(outputWidth, 1);
    view.outputHeight = std::max(outputHeight, 1);
    float wanted = static_cast<float>(kCanvasWidth) / kCanvasHeight;
    float real = static_cast<float>(view.outputWidth) / static_cast<float>(view.outputHeight);
    if (std::abs(wanted - real) < 0.0001f) {
      view.scale = static_cast<float>(view.outputWidth) / kCanvasWidth;
      view.area = {0, 0, view.outputWidth, view.outputHeight};
    } else if (wanted > real) {  // bars above and below
      view.scale = static_cast<float>(view.outputWidth) / kCanvasWidth;
      int h = static_cast<int>(std::floor(kCanvasHeight * view.scale));
      view.area = {0, (view.outputHeight - h) / 2, view.outputWidth, h};
    } else {  // bars left and right
      view.scale = static_cast<float>(view.outputHeight) / kCanvasHeight;
      int w = static_cast<int>(std::floor(kCanvasWidth * view.scale));
      view.area = {(view.outputWidth - w) / 2, 0, w, view.outputHeight};
    }
    return view;
  }

  // A box on the canvas (top left, y down) in window pixels.
  SDL_FRect toPixels(const SDL_FRect& r) const {
    return {static_cast<float>(area.x) + r.x * scale, static_cast<float>(area.y) + r.y * scale, r.w * scale,
            r.h * scale};
  }
  SDL_FPoint toPixels(float screenX, float screenY) const {
    return {static_cast<float>(area.x) + screenX * scale, static_cast<float>(area.y) + screenY * scale};
  }

  bool operator==(const CanvasView& o) const {
    return outputWidth == o.outputWidth && outputHeight == o.outputHeight && area.x == o.area.x &&
           area.y == o.area.y && area.w == o.area.w && area.h == o.area.h && scale == o.scale;
  }
};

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
  return static_cast<Uint8>(std::min(channel, 1.0f) * 255 + 0.5f);
}

// To the nearest whole pixel, halves away from zero.
inline int nearestPixel(float value) {
  return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f);
}

}  // namespace platform::sdl
