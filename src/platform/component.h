// platform/component.h — a behaviour attached to a stage object, driven by the engine's frame.
#pragma once

#include <memory>

namespace platform {

class Engine;
class FieldReader;
class GameObject;
class SceneInstance;

// Lifecycle: awake() once, when the object first becomes active in hierarchy; onEnable() each time the
// component becomes active and enabled; start() once, before the first update(), deferred to the start
// phase of a frame; update() every frame while active and enabled; onDisable(); onDestroy().
// awake() and onEnable() run at once, inside the setActive(true) call that switches the object on.
class Component {
 public:
  Component() = default;
  // Copies take the authored settings only, never the lifecycle state: prototypes are cloned per load.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  // None only while a prototype is being read from its scene file.
  GameObject* owner() const { return owner_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Reads the authored settings of a scene file; unknown keys are reported by the reader.
  virtual void configure(FieldReader&) {}
  // Resolves object references once the whole scene has been instantiated.
  virtual void bind(const SceneInstance&) {}
  virtual std::unique_ptr<Component> clone() const = 0;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between onEnable and onDisable
  bool startQueued_ = false;
};

// Gives a component class its clone() from its copy constructor.
template <class Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace platform
