/*
 * Looks up objects by name in the current scene and switches them; an empty name, no scene or no
 * match does nothing.
 */
#include "scenario/stage.h"

namespace scenario {

platform::GameObject* Stage::object(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (auto* scene = engine_.scene())
    if (auto* o = scene->findAny(name)) return o;
  return nullptr;
}

void Stage::set(std::string_view name, bool active) const {
  if (auto* o = object(name)) o->setActive(active);
}

}  // namespace scenario
