/*
 * Searches from the newest sprite back, so the later of two overlapping boxes wins, and multiplies
 * tints by channel: alpha 0.5 on 0.5 gives 0.25.
 */
#include "platform/sdl/sprite_faces.h"

namespace platform::sdl {

const SpriteFaces::Sprite* SpriteFaces::under(Vec2 faceHome) const {
  for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it)
    if (it->home.contains(faceHome)) return &*it;
  return nullptr;
}

Color tintOnSprite(Color face, Color sprite) {
  return {face.r * sprite.r, face.g * sprite.g, face.b * sprite.b, face.a * sprite.a};
}

}  // namespace platform::sdl
