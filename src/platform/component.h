// platform/component.h — a behaviour attached to a stage object, driven by the engine's frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/authored_fields.h"
#include "platform/scene_arena.h"

namespace platform {

class Engine;
class FieldReader;
class GameObject;
class SceneArena;
class SceneInstance;

// A component class's identity, linked to its base class's, so that looking a component up by a base
// class (a Typewriter) finds its subclasses (a TextFader) without asking the compiler's type info.
struct ComponentType {
  const ComponentType* base;
};

class Component;

// One record per class. A class that is not a ComponentOf but is derived from (Typewriter) names its
// own base as `using BaseComponent = …;`, or its record cannot be made.
template <class T>
struct ComponentTypeOf {
  static constexpr ComponentType type{&ComponentTypeOf<typename T::BaseComponent>::type};
};
template <>
struct ComponentTypeOf<Component> {
  static constexpr ComponentType type{nullptr};
};

// Lifecycle: awake() once, when the object first becomes active in hierarchy; onEnable() each time the
// component becomes active and enabled; start() once, before the first update(), deferred to the start
// phase of a frame; update() every frame while active and enabled; onDisable(); onDestroy().
// awake() and onEnable() run at once, inside the setActive(true) call that switches the object on.
class Component {
 public:
  Component() = default;
  // Copies take the authored settings only, never the lifecycle state: prototypes are cloned per load.
  Component(const Component& other) : type_(other.type_), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  // None only while a prototype is being read from its scene file.
  GameObject* owner() const { return owner_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Whether this is a T or derived from one.
  template <class T>
  bool is() const {
    if constexpr (std::is_final_v<T>)
      return type_ == &ComponentTypeOf<T>::type;
    else
      return isA(ComponentTypeOf<T>::type);
  }
  // Whether this is of the class of `type` or derived from it.
  bool isA(const ComponentType& type) const {
    for (const ComponentType* t = type_; t != nullptr; t = t->base)
      if (t == &type) return true;
    return false;
  }

  // The fields a scene file may set; a component class lists its own (see ComponentOf).
  static constexpr std::tuple<> kFields{};

  // Reads the authored settings of a scene file; unknown keys are reported by the reader.
  virtual void configure(FieldReader&) {}
  // Resolves object references once the whole scene has been instantiated.
  virtual void bind(const SceneInstance&) {}
  // Whether bind() has anything to resolve: asked once of a prototype, so that a scene load calls it
  // only where it does.
  virtual bool bindsObjects() const { return false; }
  // A copy of the authored settings, made in the storage of the scene being loaded.
  virtual Component* cloneInto(SceneArena& arena) const = 0;
  // Its lifecycle and its authored fields with their values, as text: what tells two loads of a scene
  // apart, for tests and for looking into a scene.
  std::string describe() const;
  virtual void describeFields(std::string&) const {}

 private:
  // Ends a component made in a scene's storage, where its memory stays until the scene's is freed.
  virtual void destroyInPlace() = 0;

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
  friend struct ComponentDelete;
  template <class, class>
  friend class ComponentOf;

  // Makes a T in `arena`, or on the heap when there is none.
  template <class T, class... Args>
  static T* make(SceneArena* arena, Args&&... args) {
    if (arena == nullptr) return new T(std::forward<Args>(args)...);
    T* made = ::new (arena->allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    made->arena_ = arena;
    return made;
  }

  const ComponentType* type_ = nullptr;  // set by ComponentOf
  GameObject* owner_ = nullptr;
  SceneArena* arena_ = nullptr;  // the storage it was made in; none: on the heap
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between onEnable and onDisable
  bool startQueued_ = false;
};

// Owns a component: one made in a scene's storage is destroyed there, one made on its own is deleted.
struct ComponentDelete {
  void operator()(Component* component) const;
};
using ComponentPtr = std::unique_ptr<Component, ComponentDelete>;

// Gives a component class its identity and its cloneInto() from its copy constructor and, when it
// lists its authored fields as `static constexpr auto kFields = std::tuple{field("key",
// &Derived::member), …}`, its configure() and bind() from that list. Every component class is made
// through it.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using BaseComponent = Base;

  ComponentOf() { this->type_ = &ComponentTypeOf<Derived>::type; }
  ComponentOf(const ComponentOf& other) : Base(other) { this->type_ = &ComponentTypeOf<Derived>::type; }

  Component* cloneInto(SceneArena& arena) const override {
    return Component::make<Derived>(&arena, static_cast<const Derived&>(*this));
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

  void describeFields(std::string& out) const override {
    if constexpr (kListsFields)
      platform::describeFields(out, static_cast<const Derived&>(*this), Derived::kFields);
    else
      Base::describeFields(out);
  }

  bool bindsObjects() const override {
    // A class with a binding of its own (a public bind() overriding this one, or its base's) is always
    // asked to bind.
    using ListedBind = void (ComponentOf::*)(const SceneInstance&);
    using NoBind = void (Component::*)(const SceneInstance&);
    constexpr bool ownBinding = !std::is_same_v<decltype(&Derived::bind), ListedBind> ||
                                !std::is_same_v<decltype(&Base::bind), NoBind>;
    if constexpr (kListsFields)
      return ownBinding || bindsAnyField(Derived::kFields);
    else
      return ownBinding;
  }

 private:
  void destroyInPlace() override {
    auto* self = static_cast<Derived*>(this);
    SceneArena* arena = this->arena_;
    self->~Derived();
    arena->recycle(self, sizeof(Derived));
  }

  // Derived::kFields is always named, never detected: a list the class keeps to itself is then a
  // compile error instead of going unread. The empty list is Component's own.
  static constexpr bool kListsFields = std::tuple_size_v<std::remove_cvref_t<decltype(Derived::kFields)>> > 0;
};

}  // namespace platform
