/*
 * Builds the game's parts in the order the class declares them, each over those made before it,
 * then makes the links that had to wait until all were there.
 */
#include "app/window_game.h"

namespace app {
namespace {

std::filesystem::path assetsOf(const game::ProgramOptions& options) {
  return options.contentDir / "assets";
}

}  // namespace

WindowGame::WindowGame(platform::Log& log, platform::DeviceServices& device,
                       const game::ProgramOptions& options, const WindowSetup& setup)
    : window(log, setup.window),
      fonts(log, setup.fontFile),
      renderer(window.renderer(), fonts, assetsOf(options), log),
      audio(log, assetsOf(options)),
      movies(setup.movies ? setup.movies(window.renderer(), assetsOf(options), audio) : nullptr),
      pictures(window, renderer),
      program(options, game::Backend{log, device, audio, fonts, &renderer, &window, &pictures, setup.speech}),
      input(program.engine(), window, renderer.drawn(), log),
      loop(program.engine(), window, renderer, input) {
  renderer.playMovies(movies.get());
  // The input is made after the renderer, so its text entry can be handed over only now.
  renderer.showTextEntry(&input.textEntry());
  // Captures `this` and asks the renderer at each call, so it must not be called once the
  // WindowGame is gone.
  auto stage = [this]() -> const platform::DrawnObjects& { return renderer.drawn(); };
  program.reader().setStage(stage);
  program.reading().setStage(stage);
}

}  // namespace app
