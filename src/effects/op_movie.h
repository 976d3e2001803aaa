// effects/op_movie.h — the opening movie scene: plays the opening, then hands over to the loader.
#pragma once

#include "platform/component.h"

namespace effects {

class OpMovie final : public platform::ComponentOf<OpMovie> {
 public:
  float T = 135;  // seconds left before the loader scene opens

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
