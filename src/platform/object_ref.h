// platform/object_ref.h — a component's reference to another object of its scene, authored by name.
#pragma once

#include <memory>
#include <string>

namespace platform {

class GameObject;
class SceneInstance;

// Like a reference held by a game engine's scene, it reads as none once its object has been removed.
struct ObjectRef {
  std::string name;  // empty: no reference

  void bind(const SceneInstance& scene);
  void set(GameObject* object);
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  // Switches the object on or off; nothing when there is none.
  void setActive(bool active) const;

 private:
  std::weak_ptr<GameObject> target_;
};

}  // namespace platform
