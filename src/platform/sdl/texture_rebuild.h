// platform/sdl/texture_rebuild.h — the window's renderer made anew with every texture, for a GPU context
// that was lost and given back (the browser's WebGL context, on a phone under memory pressure or after
// the GPU process restarted): its textures and shaders are gone, and SDL cannot bring them back in place.
// Each cache lets go of its textures before the old renderer goes, and fills again from their sources
// (the art files, the font, the placeholders' drawing, the movies' pictures) as the next frame, drawn
// whole, asks for them.
#pragma once

namespace platform::sdl {

class MovieFrames;
class SdlRenderer;
class SdlWindow;

// `movies` may be null. Throws NoDisplay (sdl_window.h) when no renderer can be made again.
void remakeRenderer(SdlWindow& window, SdlRenderer& renderer, MovieFrames* movies);

}  // namespace platform::sdl
