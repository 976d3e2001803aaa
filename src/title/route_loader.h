// title/route_loader.h — the pass-through scene "Loader" and the components placed in it.
#pragma once

#include "platform/component.h"

namespace title {

// Opens the story scene of the route in progress, or the title screen when there is none.
class RouteLoader final : public platform::ComponentOf<RouteLoader> {
 protected:
  void start() override;
};

// Placed in the loader scene with RouteLoader; they have nothing to do.
class Operate final : public platform::ComponentOf<Operate> {};
class ATT final : public platform::ComponentOf<ATT> {};

}  // namespace title
