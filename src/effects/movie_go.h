// effects/movie_go.h — a picture appearing whenever it is switched on, held at full opacity after.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

class MovieGo final : public platform::ComponentOf<MovieGo> {
 public:
  float startTime = 0;
  float fadeTime = 1;
  platform::Color alpha = platform::Color::white(0);  // only .a: the opacity between frames
  platform::ObjectRef fadeObj;                        // not authored: the controller's own object

  void configure(platform::FieldReader& reader) override;
  void bind(const platform::SceneInstance& scene) override;

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
