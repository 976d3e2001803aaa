/*
 * Shows a gallery thumbnail's event picture full screen by copying its image onto one picture
 * object of the scene, and puts that object away again. The same component serves both ends: Open
 * runs on the thumbnail, Close on the picture shown, and both are reached through the handler
 * names registered here.
 */
#include "extras/gallary_picture.h"

#include <string>

#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "platform/image.h"
#include "platform/log.h"

namespace extras {

void GallaryPicture::Open() {
  platform::Engine& engine = this->engine();
  auto* thumbnail = gameObject().getComponent<platform::Image>();
  platform::GameObject* shown = engine.scene() != nullptr ? engine.scene()->findAny(kShown) : nullptr;
  auto* picture = shown != nullptr ? shown->getComponent<platform::Image>() : nullptr;
  // Checked before anything is changed, so a press that cannot open a picture only writes to the
  // log.
  if (thumbnail == nullptr || picture == nullptr) {
    engine.log().write("gallery: " + gameObject().name() + ": no picture to open (the thumbnail needs a " +
                       "picture, the scene a " + std::string(kShown) + " with one)");
    return;
  }
  // The thumbnail is the event picture itself, drawn small: the same picture, and the same stand-in
  // while it has no art file.
  picture->picture = thumbnail->picture;
  picture->style = thumbnail->style;
  picture->caption = thumbnail->caption;
  shown->setActive(true);
}

void GallaryPicture::Close() {
  gameObject().setActive(false);
}

void registerGallaryPictureHandlers(platform::HandlerRegistry& handlers) {
  handlers.add<GallaryPicture>("GallaryPicture", "Open", &GallaryPicture::Open);
  handlers.add<GallaryPicture>("GallaryPicture", "Close", &GallaryPicture::Close);
}

}  // namespace extras
