// controls/btn_handlers.h — every BTN handler a scene's button may be bound to.
#pragma once

namespace platform {
class HandlerRegistry;
}

namespace controls {

void registerBtnHandlers(platform::HandlerRegistry& handlers);

}  // namespace controls
