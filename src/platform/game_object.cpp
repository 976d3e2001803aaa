/*
 * Carries activity down the stage tree and runs the component callbacks that follow from it.
 * setActive works out the parent's state and propagateActivity descends from there, enabling or
 * disabling components on each node whose activity changes. A scene object starts with only its
 * prototype; copyComponents clones the authored components once something needs them. The first
 * touch of an unchanged object reports it to its home scene.
 */
#include "platform/game_object.h"

#include <utility>

#include "platform/engine.h"
#include "platform/scene_library.h"

namespace platform {

// Taking the address of ownName_ before it is constructed is fine, as nothing reads it yet; the
// pointer stays valid because the object can't be copied.
GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(&ownName_), ownName_(std::move(name)) {}

GameObject::GameObject(Engine& engine, const ObjectPrototype& prototype, std::uint32_t index,
                       SceneArena& arena, SceneInstance& scene)
    : rect(prototype.rect),
      frame(prototype.frame),
      engine_(&engine),
      name_(&prototype.name),
      children_(ArenaAllocator<std::shared_ptr<GameObject>>(&arena)),
      components_(ArenaAllocator<ComponentPtr>(&arena)),
      activeSelf_(prototype.active),
      touched_(false),
      home_(&scene),
      prototype_(&prototype),
      prototypeIndex_(static_cast<int>(index)),
      order_(index) {
  if (prototype.children > 0) children_.reserve(prototype.children);
  if (!prototype.components.empty()) unmade_ = &prototype;
}

GameObject::~GameObject() = default;

void GameObject::touchedFirst() const {
  touched_ = true;
  if (home_ != nullptr) home_->changed(static_cast<std::uint32_t>(prototypeIndex_));
}

void GameObject::addChild(std::shared_ptr<GameObject> child) {
  touch();
  childrenChanged_ = true;
  child->touch();
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void GameObject::setActive(bool active) {
  // Returns before touch, so a call that changes nothing leaves the object counted as unchanged.
  if (activeSelf_ == active) return;
  touch();
  activeSelf_ = active;
  // Without a parent, only an object in the world can become active; otherwise the call just
  // records activeSelf_.
  bool parentActive = parent_ == nullptr ? attachedToWorld() : parent_->activeInHierarchy_;
  propagateActivity(parentActive);
}

bool GameObject::attachedToWorld() const {
  return inWorld_;
}

void GameObject::propagateActivity(bool parentActive) {
  bool nowActive = parentActive && activeSelf_ && !destroyed_;
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  if (nowActive)
    enableComponents();
  else
    disableComponents();
  // Index loop: a callback may add children while we walk them. A child switched off, and so inactive
  // already, stays as it is.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // Passes the member rather than nowActive, since a callback may have switched this object off
    // again meanwhile.
    if (child.activeSelf_ || child.activeInHierarchy_) child.propagateActivity(activeInHierarchy_);
  }
}

void GameObject::copyComponents() const {
  // Cleared first, so that a components() call made during bind doesn't start a second copy.
  const ObjectPrototype& prototype = *std::exchange(unmade_, nullptr);
  touch();
  SceneArena& arena = *components_.get_allocator().arena();
  components_.reserve(prototype.components.size());
  for (const auto& c : prototype.components) {
    ComponentPtr copy(c->cloneInto(arena));
    copy->owner_ = const_cast<GameObject*>(this);
    components_.push_back(std::move(copy));
  }
  // Bound when made, to the objects its scene's load made: nothing has read the references before.
  // An object already gone from its scene finds none.
  if (prototype.binds)
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (prototype.components[i]->bindsObjects()) {
        if (home_ != nullptr && !destroyed_) components_[i]->bind(*home_);
      }
}

void GameObject::enableComponents() {
  makeComponents();
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component& c = *components_[i];
    if (!c.awoken_) {
      // Each flag is set before its callback: if awake adds a component, the nested
      // enableComponents won't awaken this one again.
      c.awoken_ = true;
      c.awake();
    }
    // A component that isn't enabled still gets awake, but not onEnable. Activity is tested again
    // because awake may have switched the object off.
    if (c.enabled_ && !c.live_ && activeInHierarchy_) {
      c.live_ = true;
      c.onEnable();
      if (!c.started_) engine_->queueStart(c);
    }
  }
}

void GameObject::disableComponents() {
  // Without its components made, none of them was ever switched on.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) {
      c.live_ = false;
      c.onDisable();
    }
  }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  return addComponent(component.release());
}

Component& GameObject::addComponent(Component* component) {
  makeComponents();
  attachUnawake(component);
  // Taken before enableComponents, since an awake that adds components would leave a different one
  // at the back.
  Component& added = *components_.back();
  if (activeInHierarchy_) enableComponents();
  return added;
}

void GameObject::attachUnawake(Component* component) {
  ComponentPtr owned(component);
  makeComponents();
  touch();
  owned->owner_ = this;
  components_.push_back(std::move(owned));
}

}  // namespace platform
