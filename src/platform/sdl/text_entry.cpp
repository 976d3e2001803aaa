/*
 * Keeps the focused object by weak pointer and checks it again on each call, so focus never
 * prolongs an object's life.
 */
#include "platform/sdl/text_entry.h"

namespace platform::sdl {

void TextEntry::focus(GameObject& object) {
  object_ = object.weak_from_this();
  // What was being composed belonged to the previous input.
  composition.clear();
}

void TextEntry::clear() {
  object_.reset();
  composition.clear();
}

GameObject* TextEntry::object() const {
  auto object = object_.lock();
  if (!object || !object->activeInHierarchy() || object->destroyRequested()) return nullptr;
  return object.get();
}

TextInput* TextEntry::input() const {
  GameObject* o = object();
  if (o == nullptr) return nullptr;
  auto* input = o->getComponent<TextInput>();
  return input != nullptr && input->enabled() ? input : nullptr;
}

}  // namespace platform::sdl
