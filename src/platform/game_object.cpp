#include "platform/game_object.h"

#include "platform/engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::addChild(std::shared_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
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
  // Index loop: a callback may add children while we walk them.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActivity(activeInHierarchy_);
}

void GameObject::enableComponents() {
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component& c = *components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (c.enabled_ && !c.live_ && activeInHierarchy_) {
      c.live_ = true;
      c.onEnable();
      if (!c.started_) engine_->queueStart(c);
    }
  }
}

void GameObject::disableComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) {
      c.live_ = false;
      c.onDisable();
    }
  }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  if (activeInHierarchy_) enableComponents();
  return added;
}

void GameObject::attachUnawake(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
}

}  // namespace platform
