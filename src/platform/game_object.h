// platform/game_object.h — a named element of a scene: a node of the stage tree carrying components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/frame_slot.h"
#include "platform/math.h"
#include "platform/scene_arena.h"

namespace platform {

class Engine;
class GameObject;
struct ObjectPrototype;
class SceneInstance;
class TweenRunner;

// The children of an object and the roots of a scene: in its scene's storage, or on the heap for
// objects made while the game runs.
using ObjectList = std::vector<std::shared_ptr<GameObject>, ArenaAllocator<std::shared_ptr<GameObject>>>;
using ComponentList = std::vector<ComponentPtr, ArenaAllocator<ComponentPtr>>;

// Where an object sits, relative to its parent's centre, in reference-canvas units (y up).
struct RectPlacement {
  Vec2 position;
  Vec2 authoredPosition;
  Vec2 size;
  friend bool operator==(const RectPlacement&, const RectPlacement&) = default;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Made while the game runs, on the heap.
  GameObject(Engine& engine, std::string name);
  // Made by a scene load in its storage, in the authored state of `prototype`, the `index`th object of
  // `scene`. Switching it on is a change only where it makes its components: one without any is as it
  // was made once it is switched off again.
  GameObject(Engine& engine, const ObjectPrototype& prototype, std::uint32_t index, SceneArena& arena,
             SceneInstance& scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return *name_; }
  Engine& engine() const { return *engine_; }

  // A reference that outlives the call: a scene object handed out is made afresh by the next load of
  // its scene, so that the reference reads as gone then, as after any load.
  std::shared_ptr<GameObject> shared_from_this() {
    touch();
    return enable_shared_from_this::shared_from_this();
  }
  std::shared_ptr<const GameObject> shared_from_this() const {
    touch();
    return enable_shared_from_this::shared_from_this();
  }
  std::weak_ptr<GameObject> weak_from_this() noexcept {
    touch();
    return enable_shared_from_this::weak_from_this();
  }
  std::weak_ptr<const GameObject> weak_from_this() const noexcept {
    touch();
    return enable_shared_from_this::weak_from_this();
  }

  GameObject* parent() const { return parent_; }
  const ObjectList& children() const { return children_; }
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
  // The part of the page frame it is drawn in, as its scene says; the stage: as its parent is.
  FrameSlot frame = FrameSlot::Stage;

  // Scene order: objects instantiated from a scene file are numbered in file order.
  std::uint32_t order() const { return order_; }

  const ComponentList& components() const {
    makeComponents();
    return components_;
  }

  // Its components where they are made already; none where they are still only its prototype's. For
  // looking at an object without changing it.
  const ComponentList* madeComponents() const { return unmade_ == nullptr ? &components_ : nullptr; }

  // The first component that is a T or derived from one.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components())
      if (c->is<T>()) return static_cast<T*>(c.get());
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
  // Made in the storage of the object's scene.
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(Component::make<T>(components_.get_allocator().arena())));
  }

 private:
  friend class Component;
  friend class Engine;
  friend class SceneInstance;
  friend class TweenRunner;

  // Whatever may have changed it since it was made: its components made (and so open to change), its
  // own activity, its children, a reference to it handed out. A load of the same scene makes such an object
  // afresh and keeps the others, which are as their prototype made them (their placement, a public
  // field, is compared instead).
  void touch() const {
    if (!touched_) touchedFirst();
  }
  void touchedFirst() const;
  bool untouched() const { return !touched_; }

  Component& addComponent(Component* component);
  // Attaches a component without any lifecycle call.
  void attachUnawake(Component* component);
  // An object of a scene gets copies of its authored components when they are first needed: most
  // objects of a scene are never switched on nor looked at before the scene is left.
  void makeComponents() const {
    if (unmade_ != nullptr) copyComponents();
  }
  void copyComponents() const;
  bool attachedToWorld() const;
  void propagateActivity(bool parentActive);
  void enableComponents();
  void disableComponents();

  Engine* engine_;
  const std::string* name_;  // its own, or its prototype's: prototypes are kept for the whole run
  std::string ownName_;
  GameObject* parent_ = nullptr;
  ObjectList children_;
  mutable ComponentList components_;
  mutable const ObjectPrototype* unmade_ = nullptr;  // whose components it is still to copy
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool inWorld_ = false;          // a root of the scene, a persistent root, or the handler object
  mutable bool touched_ = true;   // objects made while the game runs count as changed from the start
  bool childrenChanged_ = false;  // children added or taken away since it was made
  // The scene whose objects the authored references name, until the object leaves it, and the
  // object's own prototype there.
  SceneInstance* home_ = nullptr;
  const ObjectPrototype* prototype_ = nullptr;
  int prototypeIndex_ = -1;
  std::uint32_t order_ = 0;
};

}  // namespace platform
