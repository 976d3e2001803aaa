// platform/object_ref.h — a component's reference to another object of its scene, authored by name.
#pragma once

#include <string>

namespace platform {

class GameObject;
class SceneInstance;

struct ObjectRef {
  std::string name;  // empty: no reference
  GameObject* object = nullptr;

  void bind(const SceneInstance& scene);
  GameObject* get() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

}  // namespace platform
