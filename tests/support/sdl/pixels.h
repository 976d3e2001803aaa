// tests/support/sdl/pixels.h — colours read back from drawn frames and screenshots, and compared with
// room for the rounding of SDL's software renderer. Only the SDL backend's tests link this.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace sdl_testing {

// The colour at (x, y) of a 32-bit surface; magenta with no opacity outside it.
SDL_Color pixelAt(const SDL_Surface& surface, int x, int y);
// … of a picture file, such as a screenshot the game wrote; magenta with no opacity when unreadable.
SDL_Color pixelOf(const std::filesystem::path& picture, int x, int y);

bool near(SDL_Color a, SDL_Color b, int tolerance = 2);
std::string describe(SDL_Color c);

}  // namespace sdl_testing
