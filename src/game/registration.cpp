/*
 * Fills the two tables that tie names used by scenes to C++ code: component names to classes, and
 * class and method names to member functions. Program fills both before it hands them to the scene
 * library.
 */
#include "game/registration.h"

#include "controls/btn.h"
#include "controls/btn_handlers.h"
#include "effects/fade_registration.h"
#include "effects/op_movie.h"
#include "effects/sound.h"
#include "effects/text_fader.h"
#include "extras/aikotoba.h"
#include "extras/gallary.h"
#include "extras/gallary_page_number.h"
#include "extras/gallary_picture.h"
#include "extras/hana.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "reading/reading_button.h"
#include "scenario/main.h"
#include "scenario/pv.h"
#include "title/route_loader.h"
#include "title/title_screen.h"

namespace game {

// The strings are the keys the scenes use, so renaming a C++ class must leave its string as it is.
void registerComponents(platform::ComponentRegistry& registry) {
  platform::addPlatformComponents(registry);
  registry.add<scenario::Main>("Main");
  registry.add<controls::BTN>("BTN");
  effects::registerFadeControllers(registry);
  registry.add<effects::TextFader>("TextFader");
  registry.add<effects::TextFaderE>("TextFaderE");
  registry.add<effects::Sound>("Sound");
  registry.add<extras::Gallary>("Gallary");
  registry.add<extras::GallaryPageNumber>("GallaryPageNumber");
  registry.add<extras::Hana>("Hana");
  registry.add<extras::Aikotoba>("Aikotoba");
  registry.add<title::Title>("Title");
  registry.add<title::RouteLoader>("RouteLoader");
  registry.add<title::Operate>("Operate");
  registry.add<title::ATT>("ATT");
  registry.add<effects::OpMovie>("OpMovie");
  registry.add<scenario::PV>("PV");
}

void registerHandlers(platform::HandlerRegistry& handlers) {
  controls::registerBtnHandlers(handlers);
  // The one handler added directly here; the others come from their modules' own functions, which
  // keep their names beside the code they call.
  handlers.add<extras::Aikotoba>("Aikotoba", "SaveText", &extras::Aikotoba::SaveText);
  extras::registerGallaryPictureHandlers(handlers);
  reading::registerReadingHandlers(handlers);
}

}  // namespace game
