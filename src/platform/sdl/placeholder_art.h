// platform/sdl/placeholder_art.h — what a picture without an art file looks like: a card, a character
// silhouette with a simple face for its pose, a soft scene for a background, each seeded by its own name
// so that a tester can tell them apart at a glance. The renderer draws them as plain fills and a few
// small pictures made here (a card's four corners, a silhouette's head and shoulders, a face, a scene
// at a tenth of the canvas, stretched), never as a bitmap of the whole object at its size.
#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class SdlFontMetrics;

namespace placeholder_art {

// Default sizes when the object has none.
inline constexpr int kCardWidth = 400;
inline constexpr int kCardHeight = 300;
inline constexpr int kSpriteWidth = 300;
inline constexpr int kSpriteHeight = 600;
// Past this, a card's corners stop growing with it, so that they stay a small picture.
inline constexpr int kLargestCardRadius = 256;

// A background's scene is made this small and stretched softly over the canvas.
inline constexpr int kSceneWidth = 160;
inline constexpr int kSceneHeight = 90;

// Mid-tone, for cards and silhouettes.
SDL_Color colorOf(std::string_view name);
// Darker, so that text over a background stays readable: a movie's card, the tone of a scene.
SDL_Color backgroundColorOf(std::string_view name);
// A card's border around its colour.
SDL_Color lighter(SDL_Color color);
// Dark or light, whichever reads on the colour.
SDL_Color readableOn(SDL_Color color);

// White-on-transparent name, for the corner of a background.
SurfacePtr nameLabel(std::string_view name, const SdlFontMetrics& fonts, int pixelSize);
// The name in `color`, its size stepped down from `pixelSize` until it is no wider than `maxWidth`; on
// an opaque `background`, the name is written on that colour, so that it can stand in for that part of a
// card under any tint.
SurfacePtr fittedName(std::string_view name, const SdlFontMetrics& fonts, int pixelSize, int maxWidth,
                      SDL_Color color, SDL_Color background = {0, 0, 0, 0});

// A card of width × height pixels: a rounded box in the lighter colour, its border wide, round the fill.
struct CardShape {
  int radius = 0;
  int border = 0;
};
CardShape cardShape(int width, int height);
// The whole card. At 2·radius square it holds exactly the four corners of any card of that shape, the
// rest of which is straight bands of the two colours.
SurfacePtr card(SDL_Color fill, int width, int height, CardShape shape);
SurfacePtr card(SDL_Color fill, SDL_Color border, int width, int height, CardShape shape);

// A silhouette of width × height pixels: a head on a neck over a body with rounded shoulders. Below
// `topHeight` the body is a plain box `bodyWidth` wide from `bodyLeft`.
struct SpriteShape {
  int headRadius = 0;
  int headCentre = 0;
  int neckTop = 0;
  int bodyTop = 0;
  int bodyLeft = 0;
  int bodyWidth = 0;
  int topHeight = 0;
};
SpriteShape spriteShape(int width, int height);
// The silhouette's rows above topHeight, bodyWidth wide.
SurfacePtr spriteTop(SDL_Color fill, int width, int height);

// A calm scene, a sky or a room in the tone of the name with a few soft shapes, never lighter than
// white letters read on.
SurfacePtr scene(std::string_view name);
// The scene's colour at (u, v) of its box (0 to 1 from the top left), as it shows stretched smoothly.
SDL_Color sceneColourAt(std::string_view name, float u, float v);
// The same of any small picture made here.
SDL_Color colourAt(const SDL_Surface& picture, float u, float v);

// An event picture (a name that begins with "cg", as the story's CGs do): its scene with the heroine's
// figure in front and a frame round it, so that it never passes for a plain background. Made at twice the
// scene's size, for the figure's outline.
bool isEventPicture(std::string_view name);
inline constexpr int kEventWidth = 2 * kSceneWidth;
inline constexpr int kEventHeight = 2 * kSceneHeight;
SurfacePtr eventPicture(std::string_view name);

// The number a pose object's name ends in (Matsuri17: 17); 0 without one.
int poseOf(std::string_view name);
// Eyes and mouth, by the pose, on a transparent square of `size` pixels.
SurfacePtr face(int pose, int size);

}  // namespace placeholder_art
}  // namespace platform::sdl
