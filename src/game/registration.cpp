#include "game/registration.h"

#include "controls/btn.h"
#include "controls/btn_handlers.h"
#include "effects/fade_registration.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "scenario/main.h"

namespace game {

void registerComponents(platform::ComponentRegistry& registry) {
  platform::addPlatformComponents(registry);
  registry.add<scenario::Main>("Main");
  registry.add<controls::BTN>("BTN");
  effects::registerFadeControllers(registry);
}

void registerHandlers(platform::HandlerRegistry& handlers) {
  controls::registerBtnHandlers(handlers);
}

}  // namespace game
