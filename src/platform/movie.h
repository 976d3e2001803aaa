// platform/movie.h — a video with its sound, playing while its object is switched on.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {

class Movie final : public ComponentOf<Movie> {
 public:
  std::string clip;  // asset name; the object's name when not authored
  bool loop = false;

  static constexpr auto kFields = std::tuple{asset("clip", &Movie::clip), field("loop", &Movie::loop)};

  // Seconds since the movie was switched on.
  float elapsed() const { return elapsed_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace platform
