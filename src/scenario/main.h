// scenario/main.h — the controller of the six route scenes: presents the current row as a page.
#pragma once

#include "platform/component.h"

namespace scenario {

// Every page is a fresh load of a route scene; Main's start reads the current row once and switches
// on what it names, in a fixed order, before the page is first drawn.
class Main final : public platform::ComponentOf<Main> {
 protected:
  void start() override;
};

}  // namespace scenario
