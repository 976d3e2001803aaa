// platform/image.h — a picture, drawn multiplied by its tint colour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {

// How a picture without an art file is drawn: a card, a canvas-filling scene, a character silhouette,
// a face drawn over a silhouette's head (a pose layer).
enum class PictureStyle { Card, Background, Sprite, Face };

class Image final : public ComponentOf<Image> {
 public:
  std::string picture;  // asset name below content/assets; the object's name when not authored
  Color tint;
  // The picture's own look while it has no art file: a plain sheet of this colour and opacity (a black
  // or red card, a translucent filter), so that it keeps that look under the tint that fades write.
  // Without it, the stand-in is a card, silhouette or background coloured by the picture's name.
  std::optional<Color> colour;
  PictureStyle style = PictureStyle::Card;
  // What the stand-in shows written on it while there is no art file (a day title's 二日目); never a
  // text label of the object.
  std::u16string caption;
  // A panel that takes taps on itself, so that controls drawn below it are not pressed through it.
  bool blocksTaps = false;
  // For a control that is one of a pair of choices (the menu's ボイス ON and OFF): it looks chosen while
  // this object is on, and not chosen while it is off, so that the choice in force can be seen.
  ObjectRef chosenWhile;
  // Drawn instead of the named picture where set: a picture made while playing (a save slot's), as PNG
  // bytes, under a name that changes whenever the bytes do.
  std::shared_ptr<const std::vector<std::uint8_t>> png;
  std::string pngName;
  // Drawn in place of the tint's opacity where set (a flash softened for reduced motion); never authored,
  // so the tint stays what the story wrote.
  std::optional<float> shownOpacity;

  static constexpr auto kFields = std::tuple{
      asset("picture", &Image::picture),
      field("tint", &Image::tint),
      field("colour", &Image::colour),
      field("blocksTaps", &Image::blocksTaps),
      field("caption", &Image::caption),
      field("chosenWhile", &Image::chosenWhile),
      choice("style", &Image::style,
             {{"card", PictureStyle::Card},
              {"background", PictureStyle::Background},
              {"sprite", PictureStyle::Sprite},
              {"face", PictureStyle::Face}}),
  };
};

}  // namespace platform
