#include "game/registration.h"

#include "controls/btn.h"
#include "controls/btn_handlers.h"
#include "effects/fade_registration.h"
#include "effects/sound.h"
#include "effects/text_fader.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "scenario/main.h"

namespace game {

void registerComponents(platform::ComponentRegistry& registry) {
  platform::addPlatformComponents(registry);
  registry.add<scenario::Main>("Main");
  registry.add<controls::BTN>("BTN");
  effects::registerFadeControllers(registry);
  registry.add<effects::TextFader>("TextFader");
  registry.add<effects::TextFaderE>("TextFaderE");
  registry.add<effects::Sound>("Sound");
}

void registerHandlers(platform::HandlerRegistry& handlers) {
  controls::registerBtnHandlers(handlers);
}

}  // namespace game
