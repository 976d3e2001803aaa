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

  void configure(FieldReader& reader) override;
};

}  // namespace platform
