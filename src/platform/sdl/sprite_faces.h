// platform/sdl/sprite_faces.h — which silhouette a placeholder face belongs to. A face is drawn as part
// of the sprite under it: with that sprite's tint and opacity, moved (or shaken) as far as the sprite is,
// and not at all without one, so that it never stays behind when its figure fades out or goes.
#pragma once

#include <vector>

#include "platform/canvas_rect.h"
#include "platform/math.h"

namespace platform::sdl {

class SpriteFaces {
 public:
  struct Sprite {
    CanvasRect home;  // the box where the sprite was authored, in canvas units
    Vec2 moved;       // how far it is from there now
    Color tint;
  };

  void clear() { sprites_.clear(); }
  void add(const Sprite& sprite) { sprites_.push_back(sprite); }
  // The last sprite added (the one drawn on top) whose authored box holds the face's authored centre.
  const Sprite* under(Vec2 faceHome) const;

 private:
  std::vector<Sprite> sprites_;
};

// A face's tint as part of its sprite: the two multiplied.
Color tintOnSprite(Color face, Color sprite);

}  // namespace platform::sdl
