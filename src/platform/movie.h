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
  // The title its stand-in card shows while there is no movie file.
  std::u16string caption;
  // Seconds it runs, for the card's bar; 0: unknown.
  float length = 0;

  static constexpr auto kFields =
      std::tuple{asset("clip", &Movie::clip), field("loop", &Movie::loop), field("caption", &Movie::caption),
                 nonNegative("length", &Movie::length)};

  // Seconds since the movie was switched on.
  float elapsed() const { return elapsed_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace platform
