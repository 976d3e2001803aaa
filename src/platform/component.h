// platform/component.h — a behaviour attached to a stage object, driven by the engine's frame.
#pragma once

#include <memory>
#include <tuple>

#include "platform/authored_fields.h"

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

  // The fields a scene file may set; a component class lists its own (see ComponentOf).
  static constexpr std::tuple<> kFields{};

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

// Gives a component class its clone() from its copy constructor and, when it lists its authored fields
// as `static constexpr auto kFields = std::tuple{field("key", &Derived::member), …}`, its configure()
// and bind() from that list.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

  void configure(FieldReader& reader) override {
    if constexpr (kListsFields)
      readFields(reader, static_cast<Derived&>(*this), Derived::kFields);
    else
      Base::configure(reader);
  }

  void bind(const SceneInstance& scene) override {
    if constexpr (kListsFields)
      bindFields(scene, static_cast<Derived&>(*this), Derived::kFields);
    else
      Base::bind(scene);
  }

 private:
  // Derived::kFields is always named, never detected: a list the class keeps to itself is then a
  // compile error instead of going unread. The empty list is Component's own.
  static constexpr bool kListsFields = std::tuple_size_v<std::remove_cvref_t<decltype(Derived::kFields)>> > 0;
};

}  // namespace platform
