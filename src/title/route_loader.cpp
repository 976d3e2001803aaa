#include "title/route_loader.h"

#include <string>

#include "game/process_state.h"
#include "platform/engine.h"
#include "scenario/routes.h"

namespace title {

void RouteLoader::start() {
  int route = game::state(engine()).Main.RootInt;
  // Unlike BTN.GoMain, no route means the title, not the prologue: this is how the game starts.
  engine().loadScene(route <= 0 ? std::string("Title") : std::string(scenario::sceneOfRoute(route)));
}

}  // namespace title
