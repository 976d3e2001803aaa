/*
 * Looks up objects of the scene now showing and switches them on or off, one by name or a group by
 * the handler of their buttons. With no scene, or no match, nothing happens.
 */
#include "platform/stage.h"

#include <vector>

#include "platform/button.h"

namespace platform {

platform::GameObject* Stage::object(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (auto* scene = engine_.scene())
    if (auto* o = scene->findAny(name)) return o;
  return nullptr;
}

void Stage::set(std::string_view name, bool active) const {
  if (auto* o = object(name)) o->setActive(active);
}

void Stage::setControls(std::string_view handler, bool active) const {
  auto* scene = engine_.scene();
  if (scene == nullptr) return;
  std::vector<platform::GameObject*> controls;
  // The lambda is handed itself as self, because it cannot name itself inside its own body.
  auto collect = [&](auto& self, platform::GameObject& o) -> void {
    if (auto* button = o.getComponent<platform::Button>(); button != nullptr && button->handler == handler)
      controls.push_back(&o);
    for (const auto& child : o.children()) self(self, *child);
  };
  for (const auto& root : scene->roots()) collect(collect, *root);
  // Switched once the walk is over, so that what switching sets off cannot disturb it.
  for (platform::GameObject* o : controls) o->setActive(active);
}

}  // namespace platform
