#include "effects/movie_go.h"

#include "effects/fade.h"
#include "platform/engine.h"
#include "platform/field_reader.h"

namespace effects {

void MovieGo::configure(platform::FieldReader& reader) {
  reader.read("startTime", startTime);
  reader.read("fadeTime", fadeTime);
  reader.read("alpha", alpha);
  reader.read("fadeObj", fadeObj);
}

void MovieGo::bind(const platform::SceneInstance& scene) {
  fadeObj.bind(scene);
}

void MovieGo::start() {
  startTime = engine().time();
}

void MovieGo::update() {
  alpha.a = alpha.a >= 1 ? 1.0f : fadeProgress(engine().time() - startTime, fadeTime);
  tintFadeTarget(*this, fadeObj, platform::Color::white(alpha.a));
}

}  // namespace effects
