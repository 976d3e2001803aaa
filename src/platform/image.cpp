/*
 * Fills a picture's settings from its scene entry, with the object's own name as the default
 * picture and "card" as the default style.
 */
#include "platform/image.h"

#include "platform/field_reader.h"

namespace platform {

void Image::configure(FieldReader& reader) {
  picture = reader.objectName();
  reader.readAsset("picture", picture);
  reader.read("tint", tint);
  // An absent key leaves colour untouched instead of assigning a default Color.
  if (reader.has("colour")) {
    Color own;
    reader.read("colour", own);
    colour = own;
  }
  reader.read("blocksTaps", blocksTaps);
  std::string styleName = "card";
  reader.readChoice("style", styleName, {"card", "background", "sprite"});
  // readChoice() has refused other words, so the last branch means "card".
  style = styleName == "background" ? PictureStyle::Background
          : styleName == "sprite"   ? PictureStyle::Sprite
                                    : PictureStyle::Card;
}

}  // namespace platform
