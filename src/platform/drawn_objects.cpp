/*
 * Answers what lies under a point by walking the recorded areas from the last drawn back to the
 * first. Entries hold weak references, so an object that has gone since is passed over.
 */
#include "platform/drawn_objects.h"

#include <algorithm>

namespace platform {

void DrawnObjects::add(GameObject& object, const CanvasRect& area) {
  entries_.push_back({object.weak_from_this(), area});
}

GameObject* DrawnObjects::topmost(Vec2 point, const Accepts& accepts) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->area.contains(point)) continue;
    auto object = it->object.lock();
    if (object && object->activeInHierarchy() && accepts(*object)) return object.get();
  }
  return nullptr;
}

bool DrawnObjects::drawnOver(const GameObject& object, Vec2 point, const Accepts& accepts) const {
  // The object's latest entry; if it was never added this is rend(), and the whole list counts as
  // drawn over it.
  auto self = std::find_if(entries_.rbegin(), entries_.rend(),
                           [&](const Entry& e) { return e.object.lock().get() == &object; });
  for (auto it = entries_.rbegin(); it != self; ++it) {
    if (!it->area.contains(point)) continue;
    auto over = it->object.lock();
    if (over && over->activeInHierarchy() && accepts(*over)) return true;
  }
  return false;
}

std::optional<CanvasRect> DrawnObjects::areaOf(const GameObject& object) const {
  // The latest area wins when an object was added more than once.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->object.lock().get() == &object) return it->area;
  return std::nullopt;
}

}  // namespace platform
