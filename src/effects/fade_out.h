// effects/fade_out.h — a black cover darkening to opaque whenever it is switched on.
#pragma once

#include "effects/fade_settings.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

class FadeOut final : public platform::ComponentOf<FadeOut>, public FadeSettings<float> {
 public:
  FadeOut() : FadeSettings(platform::Color::black(0)) {}
  using FadeSettings::kFields;

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
