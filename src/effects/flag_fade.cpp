#include "effects/flag_fade.h"

#include <algorithm>

#include "effects/fade.h"
#include "state/process_state.h"

namespace effects {

void FlagFade::start() {
  const state::FadeFlagPair& flags = state::of(engine()).fades[id_];
  if (!flags.FadeStart && !flags.FadeIn) return;
  startTime = engine().time();
  // A sprite must not show at its authored opacity in the frame its fade-in begins.
  if (state::fadeClass(id_).rule == state::FadeRule::Sprite && flags.FadeIn)
    tintFadeTarget(*this, fadeObj, platform::Color::black(0));
}

void FlagFade::update() {
  const state::FadeFlagPair& flags = state::of(engine()).fades[id_];
  float elapsed = engine().time() - startTime;
  if (flags.FadeStart) {
    // No lower bound: below 0 draws as transparent.
    alpha.a = std::min(1.0f, 1.0f - fadeProgress(elapsed, fadeTime));
    tintFadeTarget(*this, fadeObj, platform::Color::white(alpha.a));
  } else if (flags.FadeIn) {
    bool done = alpha.a >= 1;
    alpha.a = done ? 1.0f : fadeProgress(elapsed, fadeTime);
    // A finished picture keeps whatever tint it has; a sprite is held at full opacity.
    if (!done || state::fadeClass(id_).rule == state::FadeRule::Sprite)
      tintFadeTarget(*this, fadeObj, platform::Color::white(alpha.a));
  }
}

}  // namespace effects
