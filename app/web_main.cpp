// yamitsubaki in the browser: the same game as the window, on the page's canvas, its movies played by the
// browser's own video, with progress in the browser's storage. The page (web/yamitsubaki-page.js)
// mounts that storage, loads the content and the font into the virtual file system, fetches each
// scene's pictures, sounds and movies before the scene loads, and calls main() once the player's first
// tap has unlocked sound.
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

#include "app/web_access.h"
#include "app/web_offline.h"
#include "app/web_page_state.h"
#include "app/web_saves_buttons.h"
#include "app/window_game.h"
#include "game/language_option.h"
#include "platform/content_error.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sqlite_store.h"
#include "platform/web/page_lifecycle.h"
#include "platform/web/web_device_services.h"
#include "platform/web/web_movies.h"
#include "platform/web/web_page.h"
#include "platform/web/web_scene_files.h"
#include "platform/web/web_speech.h"
#include "platform/web/web_text_entry.h"
#include "reading/reader.h"

namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kFontFile = "/fonts/yamitsubaki.ttf";

// The page's address asks for a language (?lang=en, ?lang=ja); a value the game has not is said in the
// console and left alone.
EM_JS(int, addressLanguageCode, (char* code, int size), {
  const asked = new URLSearchParams(location.search).get("lang");
  if (asked == null) return 0;
  stringToUTF8(asked, code, size);
  return 1;
});
EM_JS(int, browserPrefersJapanese, (), {
  const first = (navigator.languages || [])[0] || navigator.language || "";
  return first.toLowerCase().startsWith("ja") ? 1 : 0;
});
// The page's own language follows the game's, for screen readers and the browser's own offers.
EM_JS(void, setPageLanguage, (const char* code), { document.documentElement.lang = UTF8ToString(code); });

std::optional<platform::Language> addressLanguage() {
  std::array<char, 64> asked{};  // longer than any language's code: cut, it is refused all the same
  if (addressLanguageCode(asked.data(), static_cast<int>(asked.size())) == 0) return std::nullopt;
  const std::string code = asked.data();
  platform::Language language{};
  if (auto problem = game::languageProblem("?lang=", code, language)) {
    std::cerr << "yamitsubaki: " << *problem << '\n';
    return std::nullopt;
  }
  return language;
}

// Beside the progress, in the browser's storage, but a file of its own as on the desktop.
std::filesystem::path preferencesFile() {
  return platform::web::kProgressFolder / "preferences.json";
}

game::ProgramOptions webOptions() {
  game::ProgramOptions options;
  options.contentDir = kContentDir;
  options.store = platform::web::kProgressFolder / "progress.db";
  options.afterDurableWrite = platform::web::keepProgress;
  options.preferences = preferencesFile();
  options.offerReducedMotion =
      EM_ASM_INT({
        return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
      }) != 0;
  options.language = addressLanguage();
  // A browser set to another language than Japanese is offered English, unless the address chose.
  options.offerEnglish = !options.language && browserPrefersJapanese() == 0;
  return options;
}

app::WindowSetup webSetup(platform::Log& log, platform::SpeechService& speech) {
  app::WindowSetup setup;
  setup.speech = &speech;
  setup.window = platform::sdl::WindowOptions{platform::web::pageWidth(), platform::web::pageHeight(), false};
  setup.fontFile = kFontFile;
  // The browser's own <video> plays the movies.
  setup.movies = [&log](SDL_Renderer* renderer, const std::filesystem::path& assets,
                        platform::sdl::SdlAudio&) {
    return std::make_unique<platform::web::WebMovies>(renderer, assets, log);
  };
  return setup;
}

// A reload ends the page with no time left to write to the browser's storage (its writes finish after the
// page is gone, or never): the pages read and the place to come back to are kept as each page is
// entered, not in batches as on the desktop, so that the title after a reload offers つづきから there.
class KeepEveryPage final : public platform::FrameHooks {
 public:
  explicit KeepEveryPage(reading::Reader& reader) : reader_(reader) {}
  void afterStart() override { reader_.keep(); }  // nothing to write, nothing written

 private:
  reading::Reader& reader_;
};

// Everything the game is made of, alive as long as the page: the frame loop outlasts main().
struct WebGame {
  platform::sdl::SdlLog log{std::nullopt};  // the browser's console
  platform::web::WebDeviceServices device{log};
  platform::web::WebSceneFiles sceneFiles{log};
  platform::web::WebSpeech speech;
  app::WindowGame game{log, device, webOptions(), webSetup(log, speech)};
  app::WebSavesButtons saves{
      {game.program.store(), game.program.readingStore(), preferencesFile(),
       [this](const reading::Preferences& taken) { game.program.reading().setPreferences(taken); }},
      game.program.reading()};
  app::WebAccess access{game};
  app::WebOffline offline{game.program.engine(), game.program.reading()};
  platform::web::PageLifecycle lifecycle{
      {game.loop, game.window, game.renderer, game.audio, game.movies.get(), log}};
  KeepEveryPage keepEveryPage{game.program.reader()};  // after the reader's own hooks

  WebGame() {
    game.program.reading().setSavesButtons(&saves);
    // Pictures, sounds and movies are not preloaded: each scene waits for its own to be fetched.
    game.program.engine().setLoadGate(&sceneFiles);
    game.program.engine().addFrameHooks(keepEveryPage);
    platform::web::offerTextEntry();
    auto pageLanguage = [](platform::Language language) {
      setPageLanguage(std::string(platform::languageCode(language)).c_str());
    };
    game.program.reading().languageSwitch().listen(pageLanguage);
    pageLanguage(game.program.reading().languageSwitch().language());
  }
  ~WebGame() { game.program.engine().removeFrameHooks(keepEveryPage); }
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;
};

WebGame* theGame = nullptr;

}  // namespace

// For the page and its browser test: a value of the progress store as the game reads it; -1 when the
// key is not there (every stored value is 0 or more).
extern "C" EMSCRIPTEN_KEEPALIVE int yami_web_stored_int(const char* key) {
  if (theGame == nullptr) return -1;
  auto& store = theGame->game.program.store();
  const int value = store.getInt(key, -1);
  return value != -1 ? value : (store.getBool(key, false) ? 1 : -1);
}

// For the page, during a tap or a click at the canvas's point (x, y) in CSS pixels: 1 when it lands on a
// text input, so that the page focuses its hidden field within the tap and the phone's keyboard comes up.
extern "C" EMSCRIPTEN_KEEPALIVE int yami_web_text_input_at(int x, int y) {
  if (theGame == nullptr) return 0;
  return theGame->game.input.textInputAt(x, y) ? 1 : 0;
}

// For the browser test: the letters drawn so far that the font has not, one a line ("速 (U+901F) in
// 「文字の速さ」"); empty when there were none. In a string of malloc()'s, which the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* yami_web_missing_letters() {
  std::string lines;
  if (theGame != nullptr)
    for (const auto& [codePoint, missing] : theGame->game.renderer.missingLetters())
      lines += missing.letter + " in 「" + missing.text + "」\n";
  char* copy = static_cast<char*>(std::malloc(lines.size() + 1));
  if (copy != nullptr) std::memcpy(copy, lines.c_str(), lines.size() + 1);
  return copy;
}

// In a string of malloc()'s, which the caller frees.
static char* mallocCopy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// For the browser tests: what the page shows, as the runner's dump would say it (app/web_page_state.h).
extern "C" EMSCRIPTEN_KEEPALIVE char* yami_web_page_state() {
  return mallocCopy(theGame != nullptr ? app::pageState(theGame->game) : std::string("{}"));
}

// For the browser tests: how the page is laid out for the window's shape now.
extern "C" EMSCRIPTEN_KEEPALIVE char* yami_web_page_layout() {
  return mallocCopy(theGame != nullptr ? app::pageLayout(theGame->game) : std::string("{}"));
}

// For the page: the saves file the player chose for 読み込む is in, under the name it had.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_import_saves(const char* name) {
  if (theGame != nullptr) theGame->saves.uploaded(name);
}

// For the browser test: the saved games as the store holds them, one a line ("3 1767225600 「待って」").
// In a string of malloc()'s, which the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* yami_web_saved_games() {
  std::string lines;
  if (theGame != nullptr)
    for (const auto& [slot, game] : theGame->game.program.readingStore().savedGames())
      lines += std::to_string(slot) + " " + std::to_string(game.savedAt) + " " + game.words + "\n";
  char* copy = static_cast<char*>(std::malloc(lines.size() + 1));
  if (copy != nullptr) std::memcpy(copy, lines.c_str(), lines.size() + 1);
  return copy;
}

// For the page's layer of mirrored buttons: the button `index` of the set `generation` was pressed by a
// screen reader, or took its focus.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_access_press(int generation, int index) {
  if (theGame != nullptr) theGame->access.press(generation, index);
}

extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_access_focus(int generation, int index) {
  if (theGame != nullptr) theGame->access.focus(generation, index);
}

// The page's field over a text input took the focus (a screen reader's, or a tap's): the game types there.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_access_field(int generation, int index) {
  if (theGame != nullptr) theGame->access.focusField(generation, index);
}

// For the page, when the tab is hidden or closed: the pages read and the page the day is on are written
// to the store's file, which the page then copies to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_keep_reading() {
  if (theGame != nullptr) theGame->game.program.reader().keep();
}

// For the page: it was hidden (1) or shown again (0); its WebGL context was lost or given back.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_page_hidden(int hidden) {
  if (theGame == nullptr) return;
  if (hidden != 0)
    theGame->lifecycle.hidden();
  else
    theGame->lifecycle.shown();
}

extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_context_lost() {
  if (theGame != nullptr) theGame->lifecycle.contextLost();
}

extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_context_restored() {
  if (theGame != nullptr) theGame->lifecycle.contextRestored();
}

// For the browser test: the game's clock (seconds of frame time since the start) and the frames run.
extern "C" EMSCRIPTEN_KEEPALIVE double yami_web_clock() {
  return theGame == nullptr ? 0 : theGame->game.program.engine().elapsed();
}

extern "C" EMSCRIPTEN_KEEPALIVE double yami_web_frames() {
  return theGame == nullptr ? 0 : static_cast<double>(theGame->game.loop.frames());
}

int main() {
  try {
    auto* game = theGame = new WebGame();  // never freed: the page ends the program
    bool shown = false;
    platform::web::runEveryFrame([game, shown]() mutable {
      bool going = game->game.loop.step();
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
