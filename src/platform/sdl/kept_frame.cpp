#include "platform/sdl/kept_frame.h"

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {

void keepPresentedFrames() {
#ifdef __EMSCRIPTEN__
  // The attributes SDL's EGL makes its WebGL context with. Without this the browser may clear the
  // canvas after each frame it shows, and every frame must be drawn whole.
  EM_ASM({
    if (typeof EGL != "undefined") EGL.contextAttributes["preserveDrawingBuffer"] = true;
  });
#endif
}

KeptFrame keptFrameOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
    return KeptFrame::Lost;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_RenderGetWindow(renderer) != nullptr)
    return KeptFrame::Surface;
#ifdef __EMSCRIPTEN__
  // Asked of the context itself: kept only where the browser took the attribute.
  if (std::strcmp(info.name, "opengles2") == 0 &&
      EM_ASM_INT({
        const context = typeof GL != "undefined" && GL.currentContext ? GL.currentContext.GLctx : null;
        const attributes = context ? context.getContextAttributes() : null;
        return attributes && attributes["preserveDrawingBuffer"] ? 1 : 0;
      }) != 0)
    return KeptFrame::Exact;
#endif
  return KeptFrame::Lost;
}

}  // namespace platform::sdl
