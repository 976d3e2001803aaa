// platform/sdl/text_entry.h — the text input that has the keyboard, and what the IME is composing for it.
#pragma once

#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/text_input.h"

namespace platform::sdl {

class TextEntry {
 public:
  void focus(GameObject& object);
  void clear();

  // Null when nothing has focus, or the focused object has gone or been switched off.
  TextInput* input() const;
  GameObject* object() const;

  // Text the IME holds that is not yet typed: shown, underlined, after the input's own text.
  std::u16string composition;

 private:
  std::weak_ptr<GameObject> object_;
};

}  // namespace platform::sdl
