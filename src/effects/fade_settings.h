// effects/fade_settings.h — the authored fields every fade controller shares.
#pragma once

#include <tuple>

#include "platform/authored_fields.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

// Fade counts its fadeTime in whole seconds, the others in any seconds; each starts from its own alpha.
template <class Seconds>
struct FadeSettings {
  explicit constexpr FadeSettings(platform::Color alpha) : alpha(alpha) {}

  platform::ObjectRef fadeObj;  // not authored: the controller's own object
  float startTime = 0;
  Seconds fadeTime = 1;
  platform::Color alpha;  // only .a: the opacity between frames

  static constexpr auto kFields = std::tuple{
      platform::field("fadeObj", &FadeSettings::fadeObj),
      platform::field("startTime", &FadeSettings::startTime),
      platform::field("fadeTime", &FadeSettings::fadeTime),
      platform::field("alpha", &FadeSettings::alpha),
  };
};

}  // namespace effects
