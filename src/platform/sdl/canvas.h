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
#include "platform/page_layout.h"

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

// Where the page lies in the window's pixels: scaled to fit and centred, with bars where the window's
// shape differs — placed as SDL places its logical size, so that a click lands where things are drawn.
// The page is the canvas, or the canvas laid out upright (page_layout), in canvas units from its top
// left. A part of the page frame drawn with a placement of its own has a view of its own (placed()):
// boxes stretched by scaleX and scaleY, letters and lines by scale.
struct CanvasView {
  int outputWidth = kCanvasWidth;
  int outputHeight = kCanvasHeight;
  SDL_Rect area{0, 0, kCanvasWidth, kCanvasHeight};  // the page, in window pixels
  float scale = 1;                                   // window pixels per canvas unit
  float originX = 0, originY = 0;                    // where the canvas's top left is drawn
  float scaleX = 1, scaleY = 1;

  static CanvasView fit(int outputWidth, int outputHeight, Vec2 page = {kCanvasWidth, kCanvasHeight}) {
    CanvasView view;
    view.outputWidth = std::max(outputWidth, 1);
    view.outputHeight = std::max(outputHeight, 1);
    float wanted = page.x / page.y;
    float real = static_cast<float>(view.outputWidth) / static_cast<float>(view.outputHeight);
    if (std::abs(wanted - real) < 0.0001f) {
      view.scale = static_cast<float>(view.outputWidth) / page.x;
      view.area = {0, 0, view.outputWidth, view.outputHeight};
    } else if (wanted > real) {  // bars above and below
      view.scale = static_cast<float>(view.outputWidth) / page.x;
      int h = static_cast<int>(std::floor(page.y * view.scale));
      view.area = {0, (view.outputHeight - h) / 2, view.outputWidth, h};
    } else {  // bars left and right
      view.scale = static_cast<float>(view.outputHeight) / page.y;
      int w = static_cast<int>(std::floor(page.x * view.scale));
      view.area = {(view.outputWidth - w) / 2, 0, w, view.outputHeight};
    }
    view.originX = static_cast<float>(view.area.x);
    view.originY = static_cast<float>(view.area.y);
    view.scaleX = view.scaleY = view.scale;
    return view;
  }

  // This view with the canvas drawn through `p` first (its offset and scales in page units, y up).
  CanvasView placed(const PagePlacement& p) const {
    CanvasView view = *this;
    const float shiftX = kCanvasWidth / 2.0f + p.offset.x - kCanvasWidth / 2.0f * p.scale.x;
    const float shiftY = kCanvasHeight / 2.0f - p.offset.y - kCanvasHeight / 2.0f * p.scale.y;
    view.originX = originX + shiftX * scaleX;
    view.originY = originY + shiftY * scaleY;
    view.scaleX = scaleX * p.scale.x;
    view.scaleY = scaleY * p.scale.y;
    view.scale = scale * p.letters;
    return view;
  }

  // A box on the canvas (top left, y down) in window pixels.
  SDL_FRect toPixels(const SDL_FRect& r) const {
    return {originX + r.x * scaleX, originY + r.y * scaleY, r.w * scaleX, r.h * scaleY};
  }
  SDL_FPoint toPixels(float screenX, float screenY) const {
    return {originX + screenX * scaleX, originY + screenY * scaleY};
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
