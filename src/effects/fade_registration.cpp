/*
 * Makes the fade controllers creatable by name: one factory per entry of kFadeClasses, each
 * building a FlagFade with its own id, then three plain types.
 */
#include "effects/fade_registration.h"

#include <string>

#include "effects/fade.h"
#include "effects/fade_out.h"
#include "effects/flag_fade.h"
#include "effects/movie_go.h"
#include "platform/component_registry.h"

namespace effects {

void registerFadeControllers(platform::ComponentRegistry& registry) {
  for (std::size_t i = 0; i < state::kFadeClasses.size(); ++i) {
    // The table index serves as the id, so kFadeClasses must keep the order of FadeClassId.
    auto id = static_cast<state::FadeClassId>(i);
    registry.addFactory(std::string(state::kFadeClasses[i].name),
                        [id] { return std::make_unique<FlagFade>(id); });
  }
  registry.add<Fade>("Fade");
  registry.add<FadeOut>("FadeOut");
  registry.add<MovieGo>("MovieGo");
}

}  // namespace effects
