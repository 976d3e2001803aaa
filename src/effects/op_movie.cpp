#include "effects/op_movie.h"

#include "platform/device_services.h"
#include "platform/engine.h"
#include "state/scene_names.h"

namespace effects {

void OpMovie::start() {
  engine().device().setKeepAwake(true);
  // Where the browser fetches a scene's files before it loads, the title's come while the movie plays.
  engine().prefetchScene(state::kTitleScene);
}

void OpMovie::update() {
  if (T <= 0) return;  // the loader has been asked for already
  T -= engine().deltaTime();
  if (T <= 0) engine().loadScene(state::kLoaderScene);
}

}  // namespace effects
