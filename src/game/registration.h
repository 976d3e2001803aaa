// game/registration.h — every component class and button handler the game's scenes may name.
#pragma once

namespace platform {
class ComponentRegistry;
class HandlerRegistry;
}  // namespace platform

namespace game {

void registerComponents(platform::ComponentRegistry& registry);
void registerHandlers(platform::HandlerRegistry& handlers);

}  // namespace game
