// platform/drawn_objects.h — what the stage shows where, in drawing order, so that a tap is given to what
// the player saw under it. The window records its last frame; the headless backend lays out the stage.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas_rect.h"
#include "platform/game_object.h"

namespace platform {

class DrawnObjects {
 public:
  using Accepts = std::function<bool(const GameObject&)>;

  void clear() { entries_.clear(); }
  // Where the page lies, in the units of the areas: the 1600×900 canvas, or the page laid out upright
  // (page_layout) with the stage at its top.
  void setPage(const CanvasRect& page) { page_ = page; }
  const CanvasRect& page() const { return page_; }
  void add(GameObject& object, const CanvasRect& area);

  // The last drawn object whose area holds the point and that `accepts`; null when none.
  GameObject* topmost(Vec2 point, const Accepts& accepts) const;
  // Whether anything drawn after `object` (over it) holds the point and `accepts`.
  bool drawnOver(const GameObject& object, Vec2 point, const Accepts& accepts) const;
  std::optional<CanvasRect> areaOf(const GameObject& object) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<GameObject> object;
    CanvasRect area;
  };
  std::vector<Entry> entries_;
  CanvasRect page_{{0, 0}, {1600, 900}};
};

}  // namespace platform
