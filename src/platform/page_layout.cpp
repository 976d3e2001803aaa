#include "platform/page_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {
namespace {

// The upright page, in CSS pixels: a thumb's reach of buttons at the bottom, as the platforms ask of
// touch targets (44 pixels at least), with a little room between them and the screen's edges.
constexpr float kMargin = 8;
constexpr float kQuickBarHeight = 48;
constexpr Vec2 kMenuButton = {128, 48};
// The story's letters, per canvas unit, at the least: its 40-unit text at 17 CSS pixels.
constexpr float kReadableLetters = 0.425f;
// A panel is stretched to the page's height; its letters grow with it this much more than its width
// does, which its plates have room for.
constexpr float kPanelLetters = 1.5f;

std::size_t indexOf(FrameSlot slot) {
  return static_cast<std::size_t>(slot);
}

CanvasRect joined(const CanvasRect& a, const CanvasRect& b) {
  const float left = std::min(a.left(), b.left()), right = std::max(a.left() + a.size.x, b.left() + b.size.x);
  const float top = std::max(a.top(), b.top()), bottom = std::min(a.top() - a.size.y, b.top() - b.size.y);
  return {{(left + right) / 2, (top + bottom) / 2}, {right - left, top - bottom}};
}

bool onTheCanvas(const CanvasRect& r) {
  const Vec2 half{PageLayout::kCanvas.x / 2, PageLayout::kCanvas.y / 2};
  return r.left() < half.x && r.left() + r.size.x > -half.x && r.top() > -half.y &&
         r.top() - r.size.y < half.y;
}

void addBoxes(const GameObject& object, Vec2 parentCentre, FrameSlot outer, FrameBoxes& boxes) {
  if (!object.activeInHierarchy()) return;
  const Vec2 centre{parentCentre.x + object.rect.position.x, parentCentre.y + object.rect.position.y};
  const FrameSlot slot = object.frame != FrameSlot::Stage ? object.frame : outer;
  if (slot != outer) {
    if (slot != FrameSlot::Panel) boxes.framed = true;
    const CanvasRect own{centre, object.rect.size};
    if (own.size.x > 0 && own.size.y > 0 && onTheCanvas(own)) {
      std::optional<CanvasRect>& box = boxes.boxes[indexOf(slot)];
      box = box ? joined(*box, own) : own;
    }
  }
  for (const auto& child : object.children()) addBoxes(*child, centre, slot, boxes);
}

// The placement that draws `box` over `region`, its letters at `letters` page units per canvas unit.
PagePlacement fitted(const CanvasRect& box, const CanvasRect& region, float letters) {
  PagePlacement p;
  p.scale = {box.size.x > 0 ? region.size.x / box.size.x : 1,
             box.size.y > 0 ? region.size.y / box.size.y : 1};
  p.offset = {region.centre.x - box.centre.x * p.scale.x, region.centre.y - box.centre.y * p.scale.y};
  p.letters = letters;
  return p;
}

}  // namespace

FrameBoxes frameBoxes(const Engine& engine) {
  FrameBoxes boxes;
  engine.forEachRoot([&](const GameObject& root) { addBoxes(root, Vec2{}, FrameSlot::Stage, boxes); });
  // A panel covers the whole page wherever it is: one that slides in from above comes from above it.
  std::optional<CanvasRect>& panel = boxes.boxes[indexOf(FrameSlot::Panel)];
  if (panel) panel = CanvasRect{{0, 0}, PageLayout::kCanvas};
  return boxes;
}

PageLayout PageLayout::forWindow(float width, float height, float pixelRatio, const FrameBoxes& boxes) {
  PageLayout layout;
  if (!(width > 0) || !(height > width) || !boxes.framed) return layout;
  const float ratio = pixelRatio > 0 ? pixelRatio : 1;
  const float w = width / ratio, h = height / ratio;  // CSS pixels
  const float unit = kCanvas.x / w;                   // page units per CSS pixel
  layout.upright_ = true;
  layout.size_ = {kCanvas.x, std::ceil(h * unit)};

  // A box of the page by its edges in CSS pixels from the top left, in page units.
  auto region = [&](float left, float top, float right, float bottom) {
    return CanvasRect{{(left + right) / 2 * unit - kCanvas.x / 2, kCanvas.y / 2 - (top + bottom) / 2 * unit},
                      {(right - left) * unit, (bottom - top) * unit}};
  };
  const float stageBottom = w * kCanvas.y / kCanvas.x;
  const float barTop = h - kMargin - kQuickBarHeight;
  const float menuBottom = barTop - kMargin;
  std::array<CanvasRect, kFrameSlots> regions{};
  regions[indexOf(FrameSlot::Text)] = region(0, stageBottom + kMargin, w, menuBottom);
  regions[indexOf(FrameSlot::Menu)] =
      region(w - kMargin - kMenuButton.x, menuBottom - kMenuButton.y, w - kMargin, menuBottom);
  regions[indexOf(FrameSlot::Quick)] = region(kMargin, barTop, w - kMargin, h - kMargin);
  regions[indexOf(FrameSlot::Panel)] = region(0, 0, w, h);

  for (std::size_t i = 1; i < kFrameSlots; ++i) {
    if (!boxes.boxes[i]) continue;
    const CanvasRect& box = *boxes.boxes[i];
    const CanvasRect& to = regions[i];
    PagePlacement p = fitted(box, to, 1);
    switch (static_cast<FrameSlot>(i)) {
      case FrameSlot::Text:
        p.letters = std::min(std::max(p.scale.x, kReadableLetters * unit), p.scale.y);
        break;
      case FrameSlot::Panel:
        p.letters = std::min(p.scale.y, kPanelLetters * p.scale.x);
        break;
      default:
        p.letters = std::min(p.scale.x, p.scale.y);
        break;
    }
    layout.placements_[i] = p;
    layout.regions_[i] = to;
  }
  return layout;
}

std::optional<CanvasRect> PageLayout::region(FrameSlot slot) const {
  return regions_[indexOf(slot)];
}

}  // namespace platform
