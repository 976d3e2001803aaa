/*
 * Walks the tree from each root, adding a parent before its children and turning relative
 * positions into stage positions by summing centres.
 */
#include "platform/headless/stage_layout.h"

#include "platform/drawn_objects.h"
#include "platform/engine.h"

namespace platform::headless {

void layOutStage(const Engine& engine, DrawnObjects& out) {
  out.clear();
  auto place = [&](auto& self, GameObject& object, Vec2 parentCentre) -> void {
    // Returning here leaves out the whole subtree.
    if (!object.activeInHierarchy()) return;
    // A parent centre of (100, 50) and a position of (10, -20) give (110, 30).
    Vec2 centre{parentCentre.x + object.rect.position.x, parentCentre.y + object.rect.position.y};
    out.add(object, {centre, object.rect.size});
    for (const auto& child : object.children()) self(self, *child, centre);
  };
  engine.forEachRoot([&](GameObject& root) { place(place, root, Vec2{}); });
}

}  // namespace platform::headless
