// effects/fade.h — Fade, a black cover fading away whenever it is switched on; and the two pieces every
// fade controller shares.
#pragma once

#include "effects/fade_settings.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

// How far a fade has come, 1 meaning complete; not clamped. A fade of no length (0, negative) is
// complete at once, so no infinity or NaN ever reaches a tint.
float fadeProgress(float elapsed, float fadeTime);

// Writes the tint of the picture on `fadeObj`, or on the controller's own object when none is authored;
// nothing when that object is gone or carries no Image.
void tintFadeTarget(const platform::Component& controller, const platform::ObjectRef& fadeObj,
                    const platform::Color& colour);

// Its fadeTime counts whole seconds; alpha.a is the cover's last opacity.
class Fade final : public platform::ComponentOf<Fade>, public FadeSettings<int> {
 public:
  Fade() : FadeSettings(platform::Color::black(1)) {}
  using FadeSettings::kFields;

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
