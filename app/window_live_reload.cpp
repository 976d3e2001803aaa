/*
 * Joins the book's live reload to the window's frame loop. Events come here first, where F5 is
 * noted and presses on the panel are taken; before each frame the reload looks for changes, and
 * its outcome decides whether pictures and sounds are forgotten and what the panel shows. The
 * hooks given to the loop hold `this`, so the object has to outlive the loop's running.
 */
#include "app/window_live_reload.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/content_error.h"
#include "platform/log.h"
#include "platform/sdl/file_notice.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

WindowLiveReload::WindowLiveReload(platform::Engine& engine, const std::filesystem::path& contentDir,
                                   platform::Log& log, platform::sdl::SdlRenderer& renderer,
                                   platform::sdl::SdlAudio& audio, platform::sdl::FrameLoop& loop)
    : contentDir_(contentDir),
      log_(log),
      renderer_(renderer),
      audio_(audio),
      notice_(platform::sdl::systemChangeNotice()) {
  // The options hold a bare pointer to the notice and a callback into this object; notice_ and
  // textFit_ are declared before reload_, so they are destroyed after it.
  book::LiveReloadOptions options;
  options.notice = notice_.get();
  options.writeBook = book::contentWritable(contentDir_);
  options.textFit = [this] { return textFit(); };
  reload_.emplace(engine, contentDir_, options);
  log_.write(std::string("live reload: watching ") + contentDir_.string() +
             (notice_ ? "" : " (looking at the files once a second)") +
             (options.writeBook ? "" : "; the content folder is not writable: a new book is kept in memory"));
  loop.takeEventsFirst([this](const SDL_Event& event) {
    // Only noted here and carried out in beforeFrame(), so several presses between two frames make
    // one reload; the repeats of a held key do not count.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F5 && event.key.repeat == 0) {
      requested_ = true;
      return true;
    }
    return clickOnPanel(event);
  });
  loop.beforeEachFrame([this] { beforeFrame(); });
}

void WindowLiveReload::beforeFrame() {
  show(reload_->beforeFrame());
  if (requested_) show(reload_->reloadNow());
  requested_ = false;
}

void WindowLiveReload::show(const book::ReloadOutcome& outcome) {
  // Without a look the panel is left alone, so one the player has closed is not put back by the
  // next frame.
  if (!outcome.looked) return;
  if (outcome.assets) {
    renderer_.forgetPictures();
    audio_.forgetFiles();
  }
  renderer_.showPanel(reload_->panel(), reload_->warningPanel());
}

// A press on the panel closes it and goes no further, so that no button under it is pressed; nor does
// its release. The next reload shows the panel again.
bool WindowLiveReload::clickOnPanel(const SDL_Event& event) {
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
  const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP;
  // SDL's mouse copies of a touch are pressed by no one; the touch itself is.
  if ((!mouse && !finger) || (mouse && event.button.which == SDL_TOUCH_MOUSEID)) return false;
  // Swallowed only when its press closed the panel; the exchange clears the mark as well, so the
  // release after that passes on.
  if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP)
    return std::exchange(pressOnPanel_, false);
  // SDL gives a touch as a fraction of the window, so it is scaled first: an x of 0.5 becomes half
  // of kCanvasWidth.
  const platform::Vec2 point =
      mouse ? platform::sdl::screenToCanvas(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y))
            : platform::sdl::screenToCanvas(event.tfinger.x * platform::sdl::kCanvasWidth,
                                            event.tfinger.y * platform::sdl::kCanvasHeight);
  if (!renderer_.panelShown() || !renderer_.panelCovers(point)) return false;
  renderer_.showPanel({}, {});
  pressOnPanel_ = true;
  return true;
}

book::TextFit* WindowLiveReload::textFit() {
  // Tried once: after a failure unmeasured_ keeps later checks from trying and logging again, and
  // they get null.
  if (!textFit_ && !unmeasured_) {
    try {
      textFit_.emplace(contentDir_);
    } catch (const platform::ContentError& e) {
      unmeasured_ = true;
      log_.write(std::string("live reload: a changed book's texts are not measured: ") + e.what());
    }
  }
  return textFit_ ? &textFit_->fit() : nullptr;
}
