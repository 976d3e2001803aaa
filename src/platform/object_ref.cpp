#include "platform/object_ref.h"

#include "platform/authored_fields.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_library.h"

namespace platform {

void ObjectRef::bind(const SceneInstance& scene) {
  // Held by a component of the same scene, which a load of it makes afresh whenever it could have been
  // read: the object named is not changed by being named.
  GameObject* object = name.empty() ? nullptr : scene.madeObject(name);
  if (object == nullptr)
    target_.reset();
  else
    target_ = object->std::enable_shared_from_this<GameObject>::weak_from_this();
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

namespace platform::detail {

std::string describeTarget(const GameObject& target) {
  const SceneInstance* scene = target.engine().scene();
  const bool shown = scene != nullptr && scene->findAny(target.name()) == &target;
  return target.name() + (shown ? "" : target.persistent() ? "(persistent)" : "(not the scene's)");
}

}  // namespace platform::detail
