// app/window_game.h — the game in an SDL window, put together the same way on the desktop and in the
// browser: the window, its fonts, renderer and sound, the program over them, the player's input and
// the frame loop. Each main brings what differs: the log, the device services and the movies.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "game/program.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/movie_frames.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_frame_pictures.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace app {

struct WindowSetup {
  platform::sdl::WindowOptions window;
  std::optional<std::filesystem::path> fontFile;  // else the system's Japanese font
  // The movie player for the window's renderer; made once the sound is there, whose volume it follows.
  std::function<std::unique_ptr<platform::sdl::MovieFrames>(
      SDL_Renderer*, const std::filesystem::path& assets, platform::sdl::SdlAudio&)>
      movies;
  platform::SpeechService* speech = nullptr;  // the system's speech, for reading aloud; none: without
};

class WindowGame {
 public:
  WindowGame(platform::Log& log, platform::DeviceServices& device, const game::ProgramOptions& options,
             const WindowSetup& setup);
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  platform::sdl::SdlWindow window;
  platform::sdl::SdlFontMetrics fonts;
  platform::sdl::SdlRenderer renderer;
  platform::sdl::SdlAudio audio;
  std::unique_ptr<platform::sdl::MovieFrames> movies;
  platform::sdl::SdlFramePictures pictures;  // for the save slots
  game::Program program;
  platform::sdl::SdlInput input;
  platform::sdl::FrameLoop loop;
};

}  // namespace app
