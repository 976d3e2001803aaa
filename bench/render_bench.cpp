// The game in its window, on SDL's dummy drivers: drawing a story page with the software renderer, the
// processor a finished page takes while it waits for a tap, and the memory held while reading a route.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/program.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_movies.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/temp_content.h"

namespace {

using namespace platform::sdl;

// Every row of the first heroine route is a full page: a line of text, a background, a sprite, music.
testing_support::FixtureBook routeBook() {
  testing_support::FixtureBook book;
  for (int row = 0; row < 700; ++row)
    book.row(1, row,
             {{"MainText", "夏祭りの夜、境内は人でいっぱいだった。「ねえ、あっちの屋台も見に行こうよ！」"},
              {"Haikei1", "bg0" + std::to_string(1 + row % 9)},
              {"Kyara1", 12},
              {"BGM", 3}});
  return book;
}

// The window, its renderer, sound and input over the bundled scenes, as yamitsubaki puts them together.
struct WindowedStory {
  WindowedStory() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window = std::make_unique<SdlWindow>(log, WindowOptions{1280, 720, /*softwareRenderer=*/true});
    fonts = std::make_unique<SdlFontMetrics>(log);
    std::filesystem::path assets = std::filesystem::path(YAMI_CONTENT_DIR) / "assets";
    renderer = std::make_unique<SdlRenderer>(window->renderer(), *fonts, assets, log);
    audio = std::make_unique<SdlAudio>(log, assets);
    movies = std::make_unique<SdlMovies>(window->renderer(), assets, log, audio.get());
    renderer->playMovies(movies.get());
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = routeBook().write(scratch.dir());
    options.startScene = "MainMTR";
    program =
        std::make_unique<game::Program>(options, game::Backend{log, device, *audio, *fonts, renderer.get()});
    program->state().Title.MTRInt = 1;
    input = std::make_unique<SdlInput>(program->engine(), *window, renderer->drawn(), log);
    loop = std::make_unique<FrameLoop>(program->engine(), *window, *renderer, *input);
    script = std::make_unique<runner::ScriptRunner>(
        *program, [] { return nlohmann::json(); }, renderer->drawn(), FrameLoop::kFrameSeconds, ignored);
  }
  ~WindowedStory() {
    script.reset();
    loop.reset();
    input.reset();
    program.reset();
    movies.reset();
    audio.reset();
    renderer.reset();
    fonts.reset();
    window.reset();
  }

  // Until the page's text is all shown: a second of frames that all look the same (a typewriter may
  // pause at a full stop, but not for that long).
  void finishPage() {
    for (int unchanged = 0, frame = 0; unchanged < 60 && frame < 1200; ++frame) {
      loop->run({1, std::nullopt, FrameLoop::kFrameSeconds});
      unchanged = renderer->drewLastFrame() ? 0 : unchanged + 1;
    }
  }
  // A tap on a page whose typewriter is still on shows the text whole; the next one turns the page.
  void turnPage() {
    if (program->state().Main.I > 650) program->state().Main.I = 1;
    int row = program->state().Main.I;
    for (int tap = 0; tap < 2 && program->state().Main.I == row; ++tap) {
      script->execute("press BTN.NextPage");
      loop->run({1, std::nullopt, FrameLoop::kFrameSeconds});
    }
    finishPage();
    log.takeNew();
  }

  testing_support::TempContent scratch;
  platform::headless::RecordingLog log;
  platform::headless::RecordingServices device{log};
  std::ostringstream ignored;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlFontMetrics> fonts;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlMovies> movies;
  std::unique_ptr<game::Program> program;
  std::unique_ptr<SdlInput> input;
  std::unique_ptr<FrameLoop> loop;
  std::unique_ptr<runner::ScriptRunner> script;
};

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void DrawAStoryPage(benchmark::State& state) {
  WindowedStory story;
  story.finishPage();
  platform::Engine& engine = story.program->engine();
  // Drawn whole every time, and finished: SDL only queues the drawing until it is flushed.
  for (auto _ : state) {
    story.renderer->invalidate();
    story.renderer->render(engine);
    SDL_RenderFlush(story.window->renderer());
  }
  state.counters["drawn_objects"] = static_cast<double>(story.renderer->drawn().size());
}
BENCHMARK(DrawAStoryPage)->Unit(benchmark::kMicrosecond);

// The real loop for two seconds on the clock, with the page's text all shown: the whole process's
// processor time (the audio device's thread included) over the time that passed.
void WaitingPageProcessor(benchmark::State& state) {
  WindowedStory story;
  story.finishPage();
  for (auto _ : state) {
    double cpuBefore = processorSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    long long framesBefore = story.loop->frames();
    story.loop->run({std::nullopt, 2.0, std::nullopt});
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["cpu_percent_of_a_core"] = 100 * (processorSeconds() - cpuBefore) / wall;
    state.counters["frames_per_second"] = static_cast<double>(story.loop->frames() - framesBefore) / wall;
  }
}
BENCHMARK(WaitingPageProcessor)->Iterations(1)->Unit(benchmark::kSecond);

// Resident memory after reading pages of a route, each turned by a tap and shown to its last letter.
void ReadingARouteMemory(benchmark::State& state) {
  WindowedStory story;
  story.finishPage();
  for (auto _ : state)
    for (int page = 0; page < 20; ++page) story.turnPage();
  state.counters["resident_mb"] = residentMegabytes();
  state.counters["textures"] = static_cast<double>(story.renderer->cachedTextures());
}
BENCHMARK(ReadingARouteMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
