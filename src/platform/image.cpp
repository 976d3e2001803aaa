#include "platform/image.h"

#include "platform/field_reader.h"

namespace platform {

void Image::configure(FieldReader& reader) {
  picture = reader.objectName();
  reader.readAsset("picture", picture);
  reader.read("tint", tint);
  reader.read("blocksTaps", blocksTaps);
  std::string styleName = "card";
  reader.readChoice("style", styleName, {"card", "background", "sprite"});
  style = styleName == "background" ? PictureStyle::Background
          : styleName == "sprite"   ? PictureStyle::Sprite
                                    : PictureStyle::Card;
}

}  // namespace platform
