// effects/movie_go.h — a picture appearing whenever it is switched on, held at full opacity after.
#pragma once

#include "effects/fade_settings.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace effects {

class MovieGo final : public platform::ComponentOf<MovieGo>, public FadeSettings<float> {
 public:
  MovieGo() : FadeSettings(platform::Color::white(0)) {}
  using FadeSettings::kFields;

 protected:
  void start() override;
  void update() override;
};

}  // namespace effects
