// platform/game_object.h — a named element of a scene: a node of the stage tree carrying components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class Engine;

// Where an object sits, relative to its parent's centre, in reference-canvas units (y up).
struct RectPlacement {
  Vec2 position;
  Vec2 authoredPosition;
  Vec2 size;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  void addChild(std::shared_ptr<GameObject> child);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs awake/onEnable (or onDisable) of every component whose activity changes, before returning.
  void setActive(bool active);

  bool persistent() const { return persistent_; }
  bool destroyRequested() const { return destroyRequested_; }
  // Torn down: removed from its scene, its components told so.
  bool destroyed() const { return destroyed_; }

  RectPlacement rect;

  // Scene order: objects instantiated from a scene file are numbered in file order.
  std::uint32_t order() const { return order_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // This object first, then its descendants in tree order, active or not.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }

  // Adds a component; on an active object its awake and onEnable run at once.
  Component& addComponent(std::unique_ptr<Component> component);
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }

  // Attaches a component while a scene is being instantiated, before any lifecycle call.
  void attachUnawake(std::unique_ptr<Component> component);

 private:
  friend class Component;
  friend class Engine;
  friend class SceneInstance;

  bool attachedToWorld() const;
  void propagateActivity(bool parentActive);
  void enableComponents();
  void disableComponents();

  Engine* engine_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool inWorld_ = false;  // a root of the scene, a persistent root, or the handler object
  int prototypeIndex_ = -1;
  std::uint32_t order_ = 0;
};

}  // namespace platform
