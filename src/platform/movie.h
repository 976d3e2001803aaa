// platform/movie.h — a video with its sound, playing while its object is switched on.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {

class Movie final : public ComponentOf<Movie> {
 public:
  std::string clip;  // asset name; the object's name when not authored
  bool loop = false;

  // Seconds since the movie was switched on.
  float elapsed() const { return elapsed_; }

  void configure(FieldReader& reader) override;

 protected:
  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace platform
