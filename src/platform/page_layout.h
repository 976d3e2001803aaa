// platform/page_layout.h — how the page is laid out in a window of a given shape: which placement each
// part of the page frame (frame_slot) is drawn with, the same for drawing and for finding what a tap
// lands on. Sideways, and wherever a screen has no part of the frame (the title, the gallery), the
// canvas is the page, letterboxed as ever. Held upright, a story page is a column: the stage at the full
// width on top, the text window below it at the full width with its text large enough to read, the
// メニュー button and the quick menu at the bottom within the thumb's reach, and a choice or a panel over
// the whole page. Only the drawing moves: every object keeps its canvas position.
#pragma once

#include <array>
#include <optional>

#include "platform/canvas_rect.h"
#include "platform/frame_slot.h"
#include "platform/math.h"

namespace platform {

class Engine;

// Canvas units to page units (y up, origin at the stage's centre): a scale per axis and an offset, with
// the letters scaled on their own, so that a box stretched to the page's width keeps its letters'
// shape. A text that no longer fits its box at its letters' scale is broken into lines again, for the
// drawing only.
struct PagePlacement {
  Vec2 scale{1, 1};
  Vec2 offset;
  float letters = 1;

  Vec2 apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  CanvasRect apply(const CanvasRect& r) const {
    return {apply(r.centre), {r.size.x * scale.x, r.size.y * scale.y}};
  }
  // From the page back to the canvas: where a tap at `p` lands among the part's objects.
  Vec2 unapply(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
  bool identity() const { return scale == Vec2{1, 1} && offset == Vec2{} && letters == 1; }
  // Letters larger than the box's width scale: lines must be broken anew to stay in the box.
  bool breaksAnew() const { return letters > scale.x * 1.001f; }
  friend bool operator==(const PagePlacement&, const PagePlacement&) = default;
};

inline constexpr std::size_t kFrameSlots = 5;

// The box each part's objects take on the canvas: the union of the switched-on objects that name the
// part (their children are inside them), of those on the canvas; none for a part with nothing there. A
// part moved out of view (the text box hidden) keeps the page as it was laid out, its objects out of view.
struct FrameBoxes {
  std::array<std::optional<CanvasRect>, kFrameSlots> boxes{};
  bool framed = false;  // a part of the page frame is on, in view or not
};
FrameBoxes frameBoxes(const Engine& engine);

class PageLayout {
 public:
  static constexpr Vec2 kCanvas{1600, 900};

  // The canvas itself: every part where it is authored.
  PageLayout() = default;
  // A window of `width`×`height` pixels, `pixelRatio` of them to a CSS pixel (a phone's device scale, 1 on
  // a desktop), showing parts that take `boxes` on the canvas.
  static PageLayout forWindow(float width, float height, float pixelRatio, const FrameBoxes& boxes);

  bool upright() const { return upright_; }
  // The page in canvas units: the canvas sideways; upright, as wide as the canvas and as tall as the
  // window's shape makes it, the stage at its top (the page spans y from 450 - size().y to 450).
  Vec2 size() const { return size_; }
  const PagePlacement& placement(FrameSlot slot) const { return placements_[static_cast<std::size_t>(slot)]; }
  // Where the part's box is drawn on the page; upright and only for a part that has objects on.
  std::optional<CanvasRect> region(FrameSlot slot) const;

  friend bool operator==(const PageLayout&, const PageLayout&) = default;

 private:
  bool upright_ = false;
  Vec2 size_ = kCanvas;
  std::array<PagePlacement, kFrameSlots> placements_{};
  std::array<std::optional<CanvasRect>, kFrameSlots> regions_{};
};

}  // namespace platform
