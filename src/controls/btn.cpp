/*
 * Reads a button's fields by name, then lets both object references find their targets in the
 * scene.
 */
#include "controls/btn.h"

#include "platform/field_reader.h"

namespace controls {

void BTN::configure(platform::FieldReader& reader) {
  reader.read("TextFader", TextFader);
  reader.read("Obj", Obj);
  reader.read("Int", Int);
}

void BTN::bind(const platform::SceneInstance& scene) {
  TextFader.bind(scene);
  Obj.bind(scene);
}

}  // namespace controls
