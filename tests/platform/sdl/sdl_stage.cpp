/*
 * Builds the window, fonts, renderer, movies and save-slot pictures first, then puts a game
 * program and its input on top of them for a test. A test calls start before it runs frames,
 * clicks or sends events, since these work through the program and input made there. Pixel reads
 * share one captured picture until the next frames call drops it.
 */
#include "sdl_stage.h"

#include "platform/engine.h"

namespace sdl_testing {

// One list for the whole process, because a handler component has no stage to report to; the
// SdlStage constructor empties it.
std::vector<std::string>& Tapper::pressed() {
  static std::vector<std::string> names;
  return names;
}

SdlStage::SdlStage(int windowWidth, int windowHeight, StageSound sound) {
  Tapper::pressed().clear();
  window = std::make_unique<platform::sdl::SdlWindow>(
      log, platform::sdl::WindowOptions{windowWidth, windowHeight, /*softwareRenderer=*/true});
  fonts = std::make_unique<platform::sdl::SdlFontMetrics>(log);
  auto assets = content.dir() / "assets";
  renderer = std::make_unique<platform::sdl::SdlRenderer>(window->renderer(), *fonts, assets, log);
  if (sound == StageSound::Mixer) mixer = std::make_unique<platform::sdl::SdlAudio>(log, assets);
  // Without StageSound::Mixer the mixer pointer is null here, and start gives the program the
  // recording audio instead.
  movies = std::make_unique<platform::sdl::SdlMovies>(window->renderer(), assets, log, mixer.get());
  renderer->playMovies(movies.get());
  pictures = std::make_unique<platform::sdl::SdlFramePictures>(*window, *renderer);
}

// Users go before what they use: the input was made on the program's engine, the program was given
// raw pointers to renderer, window and pictures, and the movies draw with the window's renderer.
SdlStage::~SdlStage() {
  input.reset();
  program.reset();
  movies.reset();
  pictures.reset();
  mixer.reset();
  shot_.reset();
  renderer.reset();
  fonts.reset();
  window.reset();
}

void SdlStage::start(const std::string& sceneJson) {
  content.scene("Start", sceneJson);
  game::ProgramOptions options;
  options.contentDir = content.dir();
  start(std::move(options));
}

void SdlStage::start(game::ProgramOptions options) {
  platform::AudioOutput& output = mixer ? static_cast<platform::AudioOutput&>(*mixer) : audio;
  program = std::make_unique<game::Program>(
      options, game::Backend{log, device, output, *fonts, renderer.get(), window.get(), pictures.get()});
  program->handlers().add<Tapper>("Test", "Tap", &Tapper::Tap);
  program->handlers().add<Tapper>("BTN", "NextPage", &Tapper::Tap);
  input = std::make_unique<platform::sdl::SdlInput>(program->engine(), *window, renderer->drawn(), log);
  renderer->showTextEntry(&input->textEntry());
  frames(1);
}

void SdlStage::frames(int count) {
  for (int i = 0; i < count; ++i) program->engine().runFrame(1.0 / 60.0);
  shot_.reset();
}

// Transparent magenta stands for a capture that failed.
SDL_Color SdlStage::pixel(int x, int y) {
  if (!shot_) shot_ = window->capture();
  return shot_ ? pixelAt(*shot_, x, y) : SDL_Color{255, 0, 255, 0};
}

platform::sdl::SdlInput::Outcome SdlStage::click(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  send(e);
  e.type = SDL_MOUSEBUTTONUP;
  return send(e);
}

platform::sdl::SdlInput::Outcome SdlStage::send(const SDL_Event& event) {
  // Through SDL's queue, as the game's loop gets them: on the way, SDL's renderer turns pointer
  // positions into canvas coordinates.
  SDL_Event queued = event;
  // SDL's renderer converts mouse positions only for events that carry its own window's id.
  Uint32 id = SDL_GetWindowID(window->window());
  switch (queued.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      queued.button.windowID = id;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      queued.tfinger.windowID = id;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      queued.key.windowID = id;
      break;
    case SDL_TEXTINPUT:
      queued.text.windowID = id;
      break;
    case SDL_TEXTEDITING:
      queued.edit.windowID = id;
      break;
    default:
      break;
  }
  SDL_PushEvent(&queued);
  auto outcome = platform::sdl::SdlInput::Outcome::Continue;
  SDL_Event e;
  // Empties the queue, so events already waiting are handled too, and one Quit among them decides
  // the result.
  while (SDL_PollEvent(&e) != 0) {
    if (window->handle(e)) continue;
    if (input->handle(e) == platform::sdl::SdlInput::Outcome::Quit)
      outcome = platform::sdl::SdlInput::Outcome::Quit;
  }
  return outcome;
}

}  // namespace sdl_testing
