/*
 * Switches a component on and off, writes its state as text, and frees it according to where it
 * was made.
 */
#include "platform/component.h"

#include "platform/game_object.h"

namespace platform {

Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active owner, or before awake(), only the flag changes and no callback runs.
  if (owner_ == nullptr || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    owner_->enableComponents();
  } else if (live_) {
    live_ = false;
    onDisable();
  }
}

std::string Component::describe() const {
  std::string out;
  // A newly made component, enabled and nothing more, gives 10000.
  for (bool flag : {enabled_, awoken_, started_, live_, startQueued_}) out += flag ? '1' : '0';
  out += ' ';
  describeFields(out);
  return out;
}

void ComponentDelete::operator()(Component* component) const {
  if (component->arena_ != nullptr)
    component->destroyInPlace();
  else
    delete component;
}

}  // namespace platform
