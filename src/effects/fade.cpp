/*
 * Works out how far a fade has come and writes the resulting tint, both for Fade and for the other
 * controllers. Fade notes the time when it starts and derives its opacity from the clock on each
 * update, so uneven frames add no error.
 */
#include "effects/fade.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"

namespace effects {

float fadeProgress(float elapsed, float fadeTime) {
  return fadeTime > 0 ? elapsed / fadeTime : 1.0f;
}

void tintFadeTarget(const platform::Component& controller, const platform::ObjectRef& fadeObj,
                    const platform::Color& colour) {
  platform::GameObject* target = fadeObj.name.empty() ? &controller.gameObject() : fadeObj.get();
  if (auto* image = target ? target->getComponent<platform::Image>() : nullptr) image->tint = colour;
}

void Fade::start() {
  startTime = engine().time();
}

// With a fadeTime of 2, half a second gives 0.75 and three seconds give -0.5.
void Fade::update() {
  // Unbounded: the cover keeps going below 0, which draws as transparent.
  alpha.a = 1.0f - fadeProgress(engine().time() - startTime, static_cast<float>(fadeTime));
  tintFadeTarget(*this, fadeObj, platform::Color::black(alpha.a));
}

}  // namespace effects
