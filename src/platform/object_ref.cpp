/*
 * Resolves a name to an object when bound and holds it weakly, so a reference does not keep its
 * object alive.
 */
#include "platform/object_ref.h"

#include "platform/game_object.h"
#include "platform/scene_library.h"

namespace platform {

void ObjectRef::bind(const SceneInstance& scene) {
  set(name.empty() ? nullptr : scene.findAny(name));
}

void ObjectRef::set(GameObject* object) {
  if (object == nullptr)
    target_.reset();
  else
    target_ = object->weak_from_this();
}

GameObject* ObjectRef::get() const {
  auto object = target_.lock();
  // A destroyed object may still be owned elsewhere, so a successful lock is not enough.
  return object && !object->destroyed() ? object.get() : nullptr;
}

void ObjectRef::setActive(bool active) const {
  if (GameObject* object = get()) object->setActive(active);
}

}  // namespace platform
