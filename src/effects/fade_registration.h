// effects/fade_registration.h — the fade controllers a scene may name: one type per flag-carrying class,
// plus Fade, FadeOut and MovieGo.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace effects {

void registerFadeControllers(platform::ComponentRegistry& registry);

}  // namespace effects
