// yamitsubaki: the game in a window.
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <charconv>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "game/program.h"
#include "platform/content_error.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kContentError = 4;

constexpr std::string_view kUsage =
    R"(usage: yamitsubaki [--content DIR] [--store FILE] [--start SCENE] [--frames N]
                   [--screenshot FILE.png] [--log FILE]

Options:
  --content DIR      content folder (default: the bundled content)
  --store FILE       SQLite progress store file (default: in memory, nothing kept)
  --start SCENE      first scene (default: the start-up scene of settings.json)
  --frames N         quit after N frames
  --screenshot FILE  write the last frame shown as PNG
  --log FILE         also append the log to FILE (it always goes to stderr)

Keys: Space, Enter or → turns the page; F11 or Alt+Enter switches full screen; Esc quits.
Exit status: 0 done, 1 no display or screenshot failed, 2 bad arguments, 4 content error.
)";

constexpr double kFrameSeconds = 1.0 / 60.0;

std::optional<long long> positiveNumber(const std::string& text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

struct Limits {
  std::optional<long long> frames;
  std::optional<std::string> screenshot;
};

int play(const game::ProgramOptions& options, const Limits& limits, platform::sdl::SdlLog& log) {
  using namespace platform::sdl;
  SdlWindow window(log);
  SdlFontMetrics fonts(log);
  std::filesystem::path assets = options.contentDir / "assets";
  SdlRenderer renderer(window.renderer(), fonts, assets, log);
  SdlAudio audio(log, assets);
  SdlDeviceServices device(log);
  game::Program program(options, game::Backend{log, device, audio, fonts, &renderer});
  platform::Engine& engine = program.engine();
  if (options.startScene && !engine.scenes().exists(*options.startScene)) {
    std::cerr << "yamitsubaki: --start: no scene named \"" << *options.startScene << "\" in "
              << (options.contentDir / "scenes").string() << '\n';
    return kBadArguments;
  }
  SdlInput input(engine, window, renderer.drawn(), log);
  renderer.showTextEntry(&input.textEntry());

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 previous = SDL_GetPerformanceCounter();
  long long frames = 0;
  bool quit = false;
  bool shotTaken = false;
  bool shotFailed = false;
  while (!quit) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (window.handle(event)) continue;
      if (input.handle(event) == SdlInput::Outcome::Quit) quit = true;
    }
    if (quit) break;
    double seconds =
        frames == 0 ? kFrameSeconds : static_cast<double>(frameStart - previous) / ticksPerSecond;
    previous = frameStart;
    engine.runFrame(seconds);  // draws
    ++frames;
    bool last = limits.frames && frames >= *limits.frames;
    if (last && limits.screenshot) {
      shotTaken = true;
      shotFailed = !window.saveScreenshot(*limits.screenshot);
    }
    window.present();
    if (last) break;
    // Vsync already waits in present(); without it, or minimised, the loop must not spin.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
  }
  if (limits.screenshot && !shotTaken) {
    // Quit before the last frame: the screenshot shows the stage as it was left.
    renderer.render(engine);
    shotFailed = !window.saveScreenshot(*limits.screenshot);
  }
  log.write("quit after " + std::to_string(frames) + " frames");
  return shotFailed ? kFailed : kDone;
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine line(argc, argv, {"--content", "--store", "--start", "--frames", "--screenshot", "--log"},
                        {"--help"});
  if (!line.error().empty()) {
    std::cerr << "yamitsubaki: " << line.error() << "\n\n" << kUsage;
    return kBadArguments;
  }
  if (line.flag("--help")) {
    std::cout << kUsage;
    return kDone;
  }
  Limits limits;
  if (auto text = line.value("--frames")) {
    limits.frames = positiveNumber(*text);
    if (!limits.frames) {
      std::cerr << "yamitsubaki: --frames must be a whole number above 0, got \"" << *text << "\"\n";
      return kBadArguments;
    }
  }
  limits.screenshot = line.value("--screenshot");

  game::ProgramOptions options;
  options.contentDir = line.value("--content").value_or(YAMI_CONTENT_DIR);
  if (auto store = line.value("--store")) options.store = *store;
  if (auto start = line.value("--start")) options.startScene = *start;

  std::optional<std::filesystem::path> logFile;
  if (auto file = line.value("--log")) logFile = *file;
  platform::sdl::SdlLog log(logFile);
  int status = kDone;
  try {
    status = play(options, limits, log);
  } catch (const platform::ContentError& e) {
    std::cerr << e.what() << '\n';
    status = kContentError;
  } catch (const std::runtime_error& e) {
    std::cerr << "yamitsubaki: " << e.what() << '\n';
    status = kFailed;
  }
  SDL_Quit();
  return status;
}
