#include "platform/text_input.h"

#include "platform/engine.h"
#include "platform/field_reader.h"

namespace platform {

void TextInput::edit(std::u16string newText) {
  text = std::move(newText);
  if (!onValueChanged.empty()) engine().invokeHandler(onValueChanged, gameObject());
  if (!onEndEdit.empty()) engine().invokeHandler(onEndEdit, gameObject());
}

void TextInput::configure(FieldReader& reader) {
  reader.read("text", text);
  reader.read("placeholder", placeholder);
  reader.readHandler("onValueChanged", onValueChanged);
  reader.readHandler("onEndEdit", onEndEdit);
}

}  // namespace platform
