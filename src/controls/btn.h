// controls/btn.h — the component behind every button: the handlers of each screen work on it.
#pragma once

#include <tuple>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace controls {

class BTN final : public platform::ComponentOf<BTN> {
 public:
  platform::ObjectRef TextFader;  // the object carrying the story text's typewriter
  platform::ObjectRef Obj;        // the panel the open and close controls move
  int Int = 0;                    // taps of a hidden control during this visit

  static constexpr auto kFields = std::tuple{
      platform::field("TextFader", &BTN::TextFader),
      platform::field("Obj", &BTN::Obj),
      platform::field("Int", &BTN::Int),
  };
};

}  // namespace controls
