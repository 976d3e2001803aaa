/*
 * Fills a button's settings from a scene file, its handler through readHandler().
 */
#include "platform/button.h"

#include "platform/field_reader.h"

namespace platform {

void Button::configure(FieldReader& reader) {
  reader.readHandler("handler", handler);
  reader.read("interactable", interactable);
}

}  // namespace platform
