#include "platform/object_ref.h"

#include "platform/scene_library.h"

namespace platform {

void ObjectRef::bind(const SceneInstance& scene) {
  object = name.empty() ? nullptr : scene.findAny(name);
}

}  // namespace platform
