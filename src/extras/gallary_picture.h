// extras/gallary_picture.h — an unlocked thumbnail of the gallery opens its event picture over the whole
// screen; a tap on the picture closes it again. Neither touches the page shown or what is unlocked.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace platform {
class HandlerRegistry;
}

namespace extras {

// The handler of the picture shown, which Escape and a right click press too.
inline constexpr std::string_view kClosePicture = "GallaryPicture.Close";

class GallaryPicture final : public platform::ComponentOf<GallaryPicture> {
 public:
  // The gallery's full-screen picture, off until a thumbnail is pressed.
  static constexpr std::string_view kShown = "GallaryPictureShown";

  // "GallaryPicture.Open", on a thumbnail: shows its picture full screen.
  void Open();
  // "GallaryPicture.Close", on the picture shown: puts it away.
  void Close();
};

void registerGallaryPictureHandlers(platform::HandlerRegistry& handlers);

}  // namespace extras
