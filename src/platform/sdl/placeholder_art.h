// platform/sdl/placeholder_art.h — what a picture without an art file looks like: a labelled card, a
// character silhouette, a plain background, each in a colour of its own name so that a tester can tell
// them apart at a glance.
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

// Mid-tone, for cards and silhouettes.
SDL_Color colorOf(std::string_view name);
// Darker, so that text over a background stays readable.
SDL_Color backgroundColorOf(std::string_view name);

// White-on-transparent name, for the corner of a background.
SurfacePtr nameLabel(std::string_view name, const SdlFontMetrics& fonts, int pixelSize);
SurfacePtr card(std::string_view name, int width, int height, const SdlFontMetrics& fonts);
SurfacePtr sprite(std::string_view name, int width, int height, const SdlFontMetrics& fonts);

}  // namespace placeholder_art
}  // namespace platform::sdl
