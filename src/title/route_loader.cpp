#include "title/route_loader.h"

#include <string>

#include "platform/engine.h"
#include "scenario/routes.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace title {

void RouteLoader::start() {
  int route = state::of(engine()).Main.RootInt;
  // Unlike BTN.GoMain, no route means the title, not the prologue: this is how the game starts.
  engine().loadScene(route <= state::kPrologue ? std::string(state::kTitleScene)
                                               : std::string(scenario::sceneOfRoute(route)));
}

}  // namespace title
