/*
 * Fades a picture in by elapsed time.
 */
#include "effects/movie_go.h"

#include "effects/fade.h"
#include "platform/engine.h"

namespace effects {

void MovieGo::start() {
  startTime = engine().time();
}

void MovieGo::update() {
  // One frame may overshoot, say to 1.02; the next settles on exactly 1.
  alpha.a = alpha.a >= 1 ? 1.0f : fadeProgress(engine().time() - startTime, fadeTime);
  tintFadeTarget(*this, fadeObj, platform::Color::white(alpha.a));
}

}  // namespace effects
