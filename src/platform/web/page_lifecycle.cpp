#include "platform/web/page_lifecycle.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/texture_rebuild.h"
#include "platform/web/web_page.h"

namespace platform::web {
namespace {

// The old renderer's GL context, deleted, takes every handler Emscripten keeps on its canvas with it:
// SDL's mouse, touch and wheel. They are put back as they were once the new renderer is made.
EM_JS(void, keepCanvasHandlers, (), {
  Module.yamiCanvasHandlers =
      JSEvents.eventHandlers.filter(function(h) { return h.target == Module.canvas; });
});
EM_JS(void, restoreCanvasHandlers, (), {
  var kept = Module.yamiCanvasHandlers || [];
  for (var i = 0; i < kept.length; ++i)
    if (JSEvents.eventHandlers.indexOf(kept[i]) < 0) JSEvents.registerOrRemoveHandler(kept[i]);
  delete Module.yamiCanvasHandlers;
});

}  // namespace

void PageLifecycle::hidden() {
  hidden_ = true;
  parts_.audio.pauseAll(true);
  stopFrames();
}

void PageLifecycle::shown() {
  hidden_ = false;
  parts_.audio.pauseAll(false);
  goOn();
}

void PageLifecycle::contextLost() {
  if (!lost_) parts_.log.write("window: the browser took the WebGL context away; the game waits for it");
  lost_ = true;
  stopFrames();
}

void PageLifecycle::contextRestored() {
  lost_ = false;
  keepCanvasHandlers();
  try {
    sdl::remakeRenderer(parts_.window, parts_.renderer, parts_.movies);
    broken_ = false;
    parts_.log.write("window: the WebGL context is back, every picture made again");
  } catch (const sdl::NoDisplay& e) {
    broken_ = true;
    parts_.log.write(std::string("window: the WebGL context came back, but ") + e.what() +
                     "; reloading the page starts the game again");
  }
  restoreCanvasHandlers();
  if (broken_)
    stopFrames();
  else
    goOn();
}

void PageLifecycle::stopFrames() {
  if (stopped_) return;
  stopped_ = true;
  pauseFrames();
  parts_.loop.pauseClock();
}

void PageLifecycle::goOn() {
  if (!stopped_ || hidden_ || lost_ || broken_) return;
  stopped_ = false;
  // What the canvas showed may be gone, and a page waiting for a tap would draw nothing new.
  parts_.renderer.invalidate();
  resumeFrames();
}

}  // namespace platform::web
