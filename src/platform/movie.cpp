#include "platform/movie.h"

#include "platform/engine.h"
#include "platform/field_reader.h"

namespace platform {

void Movie::configure(FieldReader& reader) {
  clip = reader.objectName();
  reader.readAsset("clip", clip);
  reader.read("loop", loop);
}

void Movie::onEnable() {
  elapsed_ = 0;
}

void Movie::update() {
  elapsed_ += engine().deltaTime();
}

}  // namespace platform
