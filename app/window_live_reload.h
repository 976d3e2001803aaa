// app/window_live_reload.h — live reload in the window: the content's files watched (the system's
// notices where there are any, else a look at the files each second) and F5; a changed book is checked
// as the book tool checks it, with this window's font, and what a reload changed reaches the window:
// the art and sound it had read, and the panel of problems.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/book_text_fit.h"
#include "book/live_reload.h"
#include "platform/change_notice.h"

union SDL_Event;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace platform::sdl {
class FrameLoop;
class SdlAudio;
class SdlRenderer;
}  // namespace platform::sdl

class WindowLiveReload {
 public:
  // Hooks itself into `loop`, and must live for as long as the loop runs.
  WindowLiveReload(platform::Engine& engine, const std::filesystem::path& contentDir, platform::Log& log,
                   platform::sdl::SdlRenderer& renderer, platform::sdl::SdlAudio& audio,
                   platform::sdl::FrameLoop& loop);
  WindowLiveReload(const WindowLiveReload&) = delete;
  WindowLiveReload& operator=(const WindowLiveReload&) = delete;

 private:
  void beforeFrame();
  void show(const book::ReloadOutcome& outcome);
  bool clickOnPanel(const SDL_Event& event);
  // Made when a changed book is first checked, not at the start, which need not wait for it.
  book::TextFit* textFit();

  std::filesystem::path contentDir_;
  platform::Log& log_;
  platform::sdl::SdlRenderer& renderer_;
  platform::sdl::SdlAudio& audio_;
  std::unique_ptr<platform::ChangeNotice> notice_;
  std::optional<WindowTextFit> textFit_;
  bool unmeasured_ = false;  // the text fit could not be made
  std::optional<book::LiveReload> reload_;
  bool requested_ = false;     // F5 since the last frame
  bool pressOnPanel_ = false;  // the press that closed the panel, until it is let go
};
