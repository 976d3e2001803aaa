// scenario/main.h — the controller of the six route scenes: presents the current row as a page and
// drives the page's timed commands.
#pragma once

#include "platform/component.h"
#include "scenario/page_waits.h"

namespace scenario {

// Every page is a fresh load of a route scene; Main's start reads the current row once and switches
// on what it names, in a fixed order, before the page is first drawn. Its update counts down the waits
// the row's commands started.
class Main final : public platform::ComponentOf<Main> {
 public:
  const PageWaits& waits() const { return waits_; }

 protected:
  void start() override;
  void update() override;

 private:
  PageWaits waits_;
};

}  // namespace scenario
