/*
 * Adds up frame times while the movie updates, starting again from zero whenever it is enabled.
 */
#include "platform/movie.h"

#include "platform/engine.h"

namespace platform {

void Movie::onEnable() {
  elapsed_ = 0;
}

void Movie::update() {
  elapsed_ += engine().deltaTime();
}

}  // namespace platform
