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

  static constexpr auto kFields = std::tuple{platform::handler("handler", &Button::handler),
                                             field("interactable", &Button::interactable)};
};

}  // namespace platform
