// platform/button.h — a control that runs a handler ("BTN.NextPage") when pressed.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {

class Button final : public ComponentOf<Button> {
 public:
  std::string handler;
  bool interactable = true;
  // What a screen reader or the reading aloud calls a button that shows no words of its own (the page's
  // whole-stage tap, a picture); never drawn.
  std::u16string label;

  static constexpr auto kFields =
      std::tuple{platform::handler("handler", &Button::handler), field("interactable", &Button::interactable),
                 field("label", &Button::label)};
};

}  // namespace platform
