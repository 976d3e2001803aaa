/*
 * Connects the program to the web page: the loop and the page's services are reached through small
 * JavaScript functions that call Module or read window. The browser calls oneFrame, which runs the
 * caller's step and ends the loop once the step returns false. framesEnded then turns
 * pauseFrames() and resumeFrames() into no-ops.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <memory>

namespace platform::web {
namespace {

EM_JS(void, pageKeepProgress, (), { Module.yamiKeepProgress(); });
EM_JS(void, pageShowingGame, (), { Module.yamiShowingGame(); });
EM_JS(void, pageGameEnded, (), { Module.yamiGameEnded(); });
EM_JS(int, pageInnerWidth, (), { return window.innerWidth; });
EM_JS(void, pageDownload, (const char* path, const char* name),
      { Module.yamiDownloadSaves(UTF8ToString(path), UTF8ToString(name)); });
EM_JS(void, pageChooseUpload, (const char* path), { Module.yamiChooseSaves(UTF8ToString(path)); });
EM_JS(int, pageInnerHeight, (), { return window.innerHeight; });

bool framesEnded = false;  // the player quit: no loop is left to pause or resume

void oneFrame(void* step) {
  auto& frame = *static_cast<std::function<bool()>*>(step);
  if (frame()) return;
  // Set before the page is told, so a pause or resume that its handler causes already does
  // nothing.
  framesEnded = true;
  emscripten_cancel_main_loop();
  pageGameEnded();
}

}  // namespace

void runEveryFrame(std::function<bool()> step) {
  // Lives as long as the page: the loop outlasts main().
  auto* held = new std::function<bool()>(std::move(step));
  // 0 paces the loop by requestAnimationFrame; false makes this call return normally, so locals
  // die and the step has to live on the heap.
  emscripten_set_main_loop_arg(oneFrame, held, 0, false);
}

void pauseFrames() {
  if (!framesEnded) emscripten_pause_main_loop();
}

void resumeFrames() {
  if (!framesEnded) emscripten_resume_main_loop();
}

void keepProgress() {
  pageKeepProgress();
}

int pageWidth() {
  return pageInnerWidth();
}

int pageHeight() {
  return pageInnerHeight();
}

void showingGame() {
  pageShowingGame();
}

void offerDownload(const std::filesystem::path& file, const std::string& name) {
  pageDownload(file.c_str(), name.c_str());
}

void chooseUpload(const std::filesystem::path& file) {
  pageChooseUpload(file.c_str());
}

}  // namespace platform::web
