// yamitsubaki in the browser: the same game as the window, on the page's canvas, its movies played by the
// browser's own video, with progress in the browser's storage. The page (web/yamitsubaki-page.js)
// mounts that storage, loads the content and the font into the virtual file system, fetches each
// scene's pictures, sounds and movies before the scene loads, and calls main() once the player's first
// tap has unlocked sound.
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

#include "game/program.h"
#include "platform/content_error.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sqlite_store.h"
#include "platform/web/web_device_services.h"
#include "platform/web/web_movies.h"
#include "platform/web/web_page.h"
#include "platform/web/web_scene_files.h"
#include "platform/web/web_text_entry.h"

namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kFontFile = "/fonts/yamitsubaki.ttf";

// Everything the game is made of, alive as long as the page: the frame loop outlasts main().
struct WebGame {
  platform::sdl::SdlLog log{std::nullopt};  // the browser's console
  platform::sdl::SdlWindow window{
      log, platform::sdl::WindowOptions{platform::web::pageWidth(), platform::web::pageHeight(), false}};
  platform::sdl::SdlFontMetrics fonts{log, kFontFile};
  platform::sdl::SdlRenderer renderer{window.renderer(), fonts, std::filesystem::path(kContentDir) / "assets",
                                      log};
  platform::sdl::SdlAudio audio{log, std::filesystem::path(kContentDir) / "assets"};
  platform::web::WebMovies movies{window.renderer(), std::filesystem::path(kContentDir) / "assets", log};
  platform::web::WebDeviceServices device{log};
  platform::web::WebSceneFiles sceneFiles{log};
  std::unique_ptr<game::Program> program;
  std::unique_ptr<platform::sdl::SdlInput> input;
  std::unique_ptr<platform::sdl::FrameLoop> loop;

  WebGame() {
    renderer.playMovies(&movies);
    game::ProgramOptions options;
    options.contentDir = kContentDir;
    options.store = platform::web::kProgressFolder / "progress.db";
    options.afterDurableWrite = platform::web::keepProgress;
    // Beside the progress, in the browser's storage, but a file of its own as on the desktop.
    options.preferences = platform::web::kProgressFolder / "preferences.json";
    program = std::make_unique<game::Program>(options,
                                              game::Backend{log, device, audio, fonts, &renderer, &window});
    // Pictures, sounds and movies are not preloaded: each scene waits for its own to be fetched.
    program->engine().setLoadGate(&sceneFiles);
    input = std::make_unique<platform::sdl::SdlInput>(program->engine(), window, renderer.drawn(), log);
    renderer.showTextEntry(&input->textEntry());
    program->reader().setStage([this]() -> const platform::DrawnObjects& { return renderer.drawn(); });
    loop = std::make_unique<platform::sdl::FrameLoop>(program->engine(), window, renderer, *input);
    platform::web::offerTextEntry();
  }
};

WebGame* theGame = nullptr;

}  // namespace

// For the page and its browser test: a value of the progress store as the game reads it; -1 when the
// key is not there (every stored value is 0 or more).
extern "C" EMSCRIPTEN_KEEPALIVE int yami_web_stored_int(const char* key) {
  if (theGame == nullptr) return -1;
  auto& store = theGame->program->store();
  const int value = store.getInt(key, -1);
  return value != -1 ? value : (store.getBool(key, false) ? 1 : -1);
}

// For the page, during a tap or a click at the canvas's point (x, y) in CSS pixels: 1 when it lands on a
// text input, so that the page focuses its hidden field within the tap and the phone's keyboard comes up.
extern "C" EMSCRIPTEN_KEEPALIVE int yami_web_text_input_at(int x, int y) {
  if (theGame == nullptr || !theGame->input) return 0;
  return theGame->input->textInputAt(x, y) ? 1 : 0;
}

// For the browser test: the letters drawn so far that the font has not, one a line ("速 (U+901F) in
// 「文字の速さ」"); empty when there were none. In a string of malloc()'s, which the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* yami_web_missing_letters() {
  std::string lines;
  if (theGame != nullptr)
    for (const auto& [codePoint, missing] : theGame->renderer.missingLetters())
      lines += missing.letter + " in 「" + missing.text + "」\n";
  char* copy = static_cast<char*>(std::malloc(lines.size() + 1));
  if (copy != nullptr) std::memcpy(copy, lines.c_str(), lines.size() + 1);
  return copy;
}

// For the page, when the tab is hidden or closed: the pages read and the page the day is on are written
// to the store's file, which the page then copies to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_keep_reading() {
  if (theGame != nullptr) theGame->program->reader().keep();
}

int main() {
  try {
    auto* game = theGame = new WebGame();  // never freed: the page ends the program
    bool shown = false;
    platform::web::runEveryFrame([game, shown]() mutable {
      bool going = game->loop->step();
      if (!shown) {
        shown = true;
        platform::web::showingGame();
      }
      return going;
    });
  } catch (const std::exception& e) {
    // A content error names its file and place, as on the desktop; the page shows the console's last line.
    std::cerr << "yamitsubaki: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
