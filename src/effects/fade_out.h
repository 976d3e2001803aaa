// effects/fade_out.h — a black cover darkening to opaque whenever it is switched on.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

class FadeOut final : public platform::ComponentOf<FadeOut> {
 public:
  platform::ObjectRef fadeObj;  // not authored: the controller's own object
  float startTime = 0;
  float fadeTime = 1;
  platform::Color alpha = platform::Color::black(0);  // only .a: the opacity between frames

  void configure(platform::FieldReader& reader) override;
  void bind(const platform::SceneInstance& scene) override;

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
