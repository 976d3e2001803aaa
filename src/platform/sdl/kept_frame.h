// platform/sdl/kept_frame.h — what a window still shows of its last presented frame when the next one is
// drawn, which decides how little of a frame the draw list may draw: a page being typed changes a few
// letters, and the rest of the window can stay as it was.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

enum class KeptFrame : std::uint8_t {
  // Nothing to count on: a GPU's back buffer after a swap.
  Lost,
  // Every pixel, in a surface of the program's own (SDL's software renderer on the window's surface);
  // drawing clipped there is not drawing the same pixels, as SDL's clipped stretching rounds anew.
  Surface,
  // Every pixel, and a clipped draw draws each pixel inside the clip exactly as unclipped: the browser's
  // WebGL canvas kept between frames (scissored GL).
  Exact,
};

// Asks the browser to keep the canvas's pixels from frame to frame; call before the renderer is made.
// Nothing elsewhere.
void keepPresentedFrames();

// What `renderer`'s window keeps between presents.
KeptFrame keptFrameOf(SDL_Renderer* renderer);

}  // namespace platform::sdl
