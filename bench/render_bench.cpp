// The game in its window, on SDL's dummy drivers: drawing a story page with the software renderer, a
// frame of a page being typed, the processor a finished page takes while it waits for a tap, and the
// memory held while reading a route.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/program.h"
#include "platform/headless/recording_services.h"
#include "platform/log.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/large_blocks.h"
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

// The window's log goes to a file; kept in memory, its lines would grow with every page.
class DroppedLog final : public platform::Log {
  void writeLine(std::string_view) override {}
};

// The window, its renderer, sound and input over the bundled scenes, as yamitsubaki puts them together.
struct WindowedStory {
  WindowedStory() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    keepLargeBlocksOffTheHeap();  // as yamitsubaki does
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
  void tapToNextPage() {
    // The record of pulses is the runner's, taken by each dump; the window's own device keeps none.
    device.takeHaptics();
    if (program->state().Main.I > 650) program->state().Main.I = 1;
    int row = program->state().Main.I;
    for (int tap = 0; tap < 2 && program->state().Main.I == row; ++tap) {
      script->execute("press BTN.NextPage");
      loop->run({1, std::nullopt, FrameLoop::kFrameSeconds});
    }
  }

  testing_support::TempContent scratch;
  DroppedLog log;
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

double threadProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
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

// A frame of a page being typed, one letter fading in over what is already there, on the software
// renderer: the processor time of the game's thread for the frame, engine and drawing. Budget: 2 ms
// (cpu_ms_per_typing_frame). A page's first frames, which draw it whole, are not counted; when its text
// is all shown the page is turned, untimed.
void TypingFrame(benchmark::State& state) {
  WindowedStory story;
  constexpr int kPageFrames = 3;  // the turn, the new page drawn whole, and one more
  double cpu = 0;
  long long typed = 0;
  int sincePage = 0;
  int unchanged = 0;
  for (auto _ : state) {
    double before = threadProcessorSeconds();
    story.loop->run({1, std::nullopt, FrameLoop::kFrameSeconds});
    double spent = threadProcessorSeconds() - before;
    bool drew = story.renderer->drewLastFrame();
    if (drew && ++sincePage > kPageFrames) {
      cpu += spent;
      ++typed;
    }
    unchanged = drew ? 0 : unchanged + 1;
    if (unchanged >= 30) {
      state.PauseTiming();
      story.tapToNextPage();
      sincePage = 0;
      unchanged = 0;
      state.ResumeTiming();
    }
  }
  state.counters["result"] = typed > 0 ? 1000 * cpu / static_cast<double>(typed) : 0;
  state.counters["budget"] = 2;
  state.SetLabel("ms: processor time of a typing frame, software renderer, dummy driver");
  state.counters["typing_frames"] = static_cast<double>(typed);
}
BENCHMARK(TypingFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The real loop for two seconds on the clock, with the page's text all shown: the whole process's
// processor time (the audio device's thread included) over the time that passed. Budget: 1.5 % of a core.
void WaitingPageProcessor(benchmark::State& state) {
  WindowedStory story;
  story.finishPage();
  for (auto _ : state) {
    double cpuBefore = processorSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    long long framesBefore = story.loop->frames();
    story.loop->run({std::nullopt, 2.0, std::nullopt});
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["result"] = 100 * (processorSeconds() - cpuBefore) / wall;
    state.counters["frames_per_second"] = static_cast<double>(story.loop->frames() - framesBefore) / wall;
  }
  state.counters["budget"] = 1.5;
  state.SetLabel("%: a core's time spent on a waiting page");
}
BENCHMARK(WaitingPageProcessor)->Iterations(1)->Unit(benchmark::kSecond);

// Resident memory over 10 000 page turns, each turned by two taps (the first shows the text whole): at
// the first page, shown to its last letter, and after the turns. Limit: none grown; budget: a quarter
// of a MiB (the pictures and letters held stay those of the page shown).
void TenThousandPageTurnsMemory(benchmark::State& state) {
  WindowedStory story;
  story.finishPage();
  double first = residentMegabytes();
  const double firstGlyphs = static_cast<double>(story.renderer->glyphs().bytes()) / (1 << 20);
  const double firstTextures = static_cast<double>(story.renderer->textureBytes()) / (1 << 20);
  for (auto _ : state)
    for (int page = 0; page < 10000; ++page) story.tapToNextPage();
  story.finishPage();
  double after = residentMegabytes();
  state.counters["resident_mb_first_page"] = first;
  state.counters["resident_mb_after_turns"] = after;
  state.counters["result"] = after - first;
  state.counters["budget"] = 0.25;
  state.counters["limit"] = 0;  // its line below is the bench table's
  std::printf("bench: %s\t%.3g\t0\t0.25\tMiB\n", "resident memory grown over 10 000 page turns",
              after - first);
  std::fflush(stdout);
  state.SetLabel("MiB: resident memory grown over 10 000 page turns");
  state.counters["texture_mb"] = static_cast<double>(story.renderer->textureBytes()) / (1 << 20);
  state.counters["glyph_mb"] = static_cast<double>(story.renderer->glyphs().bytes()) / (1 << 20);
  state.counters["glyph_mb_first_page"] = firstGlyphs;
  state.counters["texture_mb_first_page"] = firstTextures;
}
BENCHMARK(TenThousandPageTurnsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
