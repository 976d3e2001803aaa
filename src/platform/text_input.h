// platform/text_input.h — a one-line text input that reports its edits to handlers.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {

class TextInput final : public ComponentOf<TextInput> {
 public:
  std::u16string text;
  std::u16string placeholder;
  std::string onValueChanged;  // handler run after every edit
  std::string onEndEdit;       // handler run when editing ends

  // Replaces the text as typing would, and runs both edit handlers.
  void edit(std::u16string newText);

  static constexpr auto kFields = std::tuple{
      field("text", &TextInput::text),
      field("placeholder", &TextInput::placeholder),
      handler("onValueChanged", &TextInput::onValueChanged),
      handler("onEndEdit", &TextInput::onEndEdit),
  };
};

}  // namespace platform
