// platform/button.h — a control that runs a handler ("BTN.NextPage") when pressed.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {

class Button final : public ComponentOf<Button> {
 public:
  std::string handler;
  bool interactable = true;

  void configure(FieldReader& reader) override;
};

}  // namespace platform
