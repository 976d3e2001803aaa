#include "platform/sdl/texture_rebuild.h"

#include "platform/sdl/movie_frames.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

// SdlRenderer's part, here beside the rest of the rebuild rather than among its drawing.
void SdlRenderer::dropTextures() {
  pictures_.clear();
  placeholders_.clear();
  glyphs_.dropTextures();
  list_.dropTextures();
}

void SdlRenderer::useRenderer(SDL_Renderer* fresh) {
  renderer_ = fresh;
  glyphs_.useRenderer(fresh);
  list_.invalidate();
}

void remakeRenderer(SdlWindow& window, SdlRenderer& renderer, MovieFrames* movies) {
  // SDL_DestroyRenderer frees the textures still made on it: the caches' handles would dangle.
  renderer.dropTextures();
  if (movies != nullptr) movies->dropTextures();
  window.remakeRenderer();
  renderer.useRenderer(window.renderer());
  if (movies != nullptr) movies->useRenderer(window.renderer());
}

}  // namespace platform::sdl
