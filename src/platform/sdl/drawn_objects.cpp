/*
 * Records drawn objects with their areas and searches from the newest entry back, so what lies on
 * top is found first.
 */
#include "platform/sdl/drawn_objects.h"

namespace platform::sdl {

void DrawnObjects::add(GameObject& object, const CanvasRect& area) {
  entries_.push_back({object.weak_from_this(), area});
}

GameObject* DrawnObjects::topmost(Vec2 point, const std::function<bool(const GameObject&)>& accepts) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->area.contains(point)) continue;
    // Entries do not keep objects alive: one destroyed since it was drawn locks to null, and the
    // search goes on below it.
    auto object = it->object.lock();
    if (object && object->activeInHierarchy() && accepts(*object)) return object.get();
  }
  return nullptr;
}

std::optional<CanvasRect> DrawnObjects::areaOf(const GameObject& object) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->object.lock().get() == &object) return it->area;
  return std::nullopt;
}

}  // namespace platform::sdl
