#include "effects/fade_out.h"

#include "effects/fade.h"
#include "platform/engine.h"

namespace effects {

void FadeOut::start() {
  tintFadeTarget(*this, fadeObj, platform::Color::black(0));
  startTime = engine().time();
}

void FadeOut::update() {
  // Once opaque the cover is left as it is; the last write may lie a little above 1.
  if (alpha.a >= 1) return;
  alpha.a = fadeProgress(engine().time() - startTime, fadeTime);
  tintFadeTarget(*this, fadeObj, platform::Color::black(alpha.a));
}

}  // namespace effects
