// platform/sdl/drawn_objects.h — what the last frame drew where, in drawing order, so that a click is
// given to what the player saw under the pointer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/game_object.h"
#include "platform/sdl/canvas.h"

namespace platform::sdl {

class DrawnObjects {
 public:
  void clear() { entries_.clear(); }
  void add(GameObject& object, const CanvasRect& area);

  // The last drawn object whose area holds the point and that `accepts`; null when none.
  GameObject* topmost(Vec2 point, const std::function<bool(const GameObject&)>& accepts) const;
  std::optional<CanvasRect> areaOf(const GameObject& object) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<GameObject> object;
    CanvasRect area;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform::sdl
