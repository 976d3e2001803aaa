// platform/image.h — a picture, drawn multiplied by its tint colour.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

// How a picture without an art file is drawn: a labelled card, a canvas-filling background, a
// character silhouette.
enum class PictureStyle { Card, Background, Sprite };

class Image final : public ComponentOf<Image> {
 public:
  std::string picture;  // asset name below content/assets; the object's name when not authored
  Color tint;
  PictureStyle style = PictureStyle::Card;
  // A panel that takes taps on itself, so that controls drawn below it are not pressed through it.
  bool blocksTaps = false;

  void configure(FieldReader& reader) override;
};

}  // namespace platform
