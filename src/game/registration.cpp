#include "game/registration.h"

#include "platform/component_registry.h"
#include "platform/handler_registry.h"

namespace game {

void registerComponents(platform::ComponentRegistry& registry) {
  platform::addPlatformComponents(registry);
}

void registerHandlers(platform::HandlerRegistry&) {}

}  // namespace game
