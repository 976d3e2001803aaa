/*
 * Records each edit as typed before the handlers run, so a message one writes there isn't taken
 * for typing.
 */
#include "platform/text_input.h"

#include "platform/engine.h"

namespace platform {

void TextInput::edit(std::u16string newText) {
  text = std::move(newText);
  typed_ = text;
  if (!onValueChanged.empty()) engine().invokeHandler(onValueChanged, gameObject());
  if (!onEndEdit.empty()) engine().invokeHandler(onEndEdit, gameObject());
}

}  // namespace platform
