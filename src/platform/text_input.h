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
  // Whether the text is what was last typed, not something written into the field since (a message,
  // or the text the scene gives it).
  bool typed() const { return !text.empty() && text == typed_; }

  static constexpr auto kFields = std::tuple{
      field("text", &TextInput::text),
      field("placeholder", &TextInput::placeholder),
      handler("onValueChanged", &TextInput::onValueChanged),
      handler("onEndEdit", &TextInput::onEndEdit),
  };

 private:
  std::u16string typed_;
};

}  // namespace platform
