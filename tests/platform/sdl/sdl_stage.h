// tests/platform/sdl/sdl_stage.h — the game on the SDL backend in a software-drawn window of a chosen
// size, over a content folder the test writes, with the pixels of the last frame at hand. Sound is
// recorded, or played through SDL_mixer on the dummy device.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_frame_pictures.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_movies.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/sdl/pixels.h"
#include "support/temp_content.h"

namespace sdl_testing {

// A handler component that notes which object's press reached it.
class Tapper final : public platform::ComponentOf<Tapper> {
 public:
  void Tap() { pressed().push_back(gameObject().name()); }
  static std::vector<std::string>& pressed();
};

enum class StageSound { Recorded, Mixer };

class SdlStage {
 public:
  explicit SdlStage(int windowWidth = 1600, int windowHeight = 900, StageSound sound = StageSound::Recorded);
  ~SdlStage();

  // Writes scenes/Start.json, starts the game on it (Tapper's "Test.Tap" and "BTN.NextPage" known) and
  // runs one frame.
  void start(const std::string& sceneJson);
  // Starts the game on options of the test's own (a book, a start scene) over its content folder.
  void start(game::ProgramOptions options);
  void frames(int count);
  platform::Engine& engine() { return program->engine(); }

  // The colour at a window pixel of the last frame drawn.
  SDL_Color pixel(int x, int y);

  // A left click, down and up, at a window point.
  platform::sdl::SdlInput::Outcome click(int x, int y);
  platform::sdl::SdlInput::Outcome send(const SDL_Event& event);

  testing_support::TempContent content;
  platform::headless::RecordingLog log;
  platform::headless::RecordingServices device{log};
  platform::headless::RecordingAudio audio;
  std::unique_ptr<platform::sdl::SdlWindow> window;
  std::unique_ptr<platform::sdl::SdlFontMetrics> fonts;
  std::unique_ptr<platform::sdl::SdlRenderer> renderer;
  std::unique_ptr<platform::sdl::SdlAudio> mixer;  // with StageSound::Mixer
  std::unique_ptr<platform::sdl::SdlMovies> movies;
  std::unique_ptr<platform::sdl::SdlFramePictures> pictures;  // for the save slots, as the window has
  std::unique_ptr<game::Program> program;
  std::unique_ptr<platform::sdl::SdlInput> input;

 private:
  platform::sdl::SurfacePtr shot_;
};

}  // namespace sdl_testing
