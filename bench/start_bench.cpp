// The game started as a player starts it, in an X11 window on a virtual X server (Xvfb): the time from
// exec to its first frame on the screen (the log line "window: first frame shown"), on a story page
// and on the title, the resident memory the process peaked at by then (also on SDL's dummy video
// driver), and the time from the window's close to the process's end. Medians of repeated starts. The
// story page's figures are measured against an empty SDL window started in turn with the game in the
// same run (yami_empty_window), and printed as "bench: NAME<TAB>RESULT<TAB>LIMIT<TAB>BUDGET<TAB>UNIT".
// The X11 ones are skipped without Xvfb (scripts/install-deps bench). YAMI_BENCH_GAME=FILE times
// another build of the game, an older one to compare with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_content.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 15;

// One virtual X server for every start, stopped by its pid when the benchmarks end.
class VirtualDisplay {
 public:
  static VirtualDisplay& shared() {
    static VirtualDisplay display;
    return display;
  }

  // ":N", or nothing when no server could be started.
  const std::optional<std::string>& name() const { return name_; }

  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    // Xvfb picks a free display and writes its number to the pipe once it accepts clients.
    std::string fd = std::to_string(ready[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                     "0",    "1920x1080x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (failed != 0) {
      pid_ = 0;
      close(ready[0]);
      return;
    }
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  pid_t pid_ = 0;
  std::optional<std::string> name_;
};

struct StartRun {
  double seconds = -1;  // exec to the first frame shown; negative when it never came
  double peakMegabytes = 0;
  double quitSeconds = 0;  // the window's close (SIGTERM, as the window manager's close) to the end
};

// What is started: the game, or the empty window it is measured against.
enum class Program { Game, EmptyWindow };

// X11OpenGl: an X11 window drawn through SDL's OpenGL renderer whatever the machine, for comparison
// where the game itself picks software drawing (an X server without direct rendering).
enum class Video { X11, X11OpenGl, Dummy };

// Peak resident memory of a running process, in MiB; 0 when it cannot be read. (Its own: wait4's figure
// would start from the spawning process's peak, which a spawn shares until exec.)
double peakResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;  // in kB
  return 0;
}

// Starts the game on `scene` and times it to the log line of its first frame; then takes the peak of its
// resident memory so far and ends it.
StartRun startGame(Video video, const std::string& display, const std::string& scene,
                   const std::filesystem::path& dir, Program program = Program::Game) {
  const char* chosen = std::getenv("YAMI_BENCH_GAME");
  const std::string game = program == Program::EmptyWindow        ? YAMI_EMPTY_WINDOW_EXE
                           : chosen != nullptr && *chosen != '\0' ? chosen
                                                                  : YAMI_GAME_EXE;
  std::vector<std::string> args = {game,
                                   "--start",
                                   scene,
                                   "--store",
                                   (dir / "progress.db").string(),
                                   "--preferences",
                                   (dir / "preferences.json").string(),
                                   "--log",
                                   (dir / "yamitsubaki.log").string()};
  if (program == Program::EmptyWindow) args.resize(1);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "SDL_RENDER_DRIVER=", 18) != 0)
      env.emplace_back(*e);
  env.push_back(video == Video::Dummy ? "SDL_VIDEODRIVER=dummy" : "DISPLAY=" + display);
  if (video == Video::X11OpenGl) env.push_back("SDL_RENDER_DRIVER=opengl");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  StartRun run;
  int log[2];
  if (pipe(log) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, log[0]);
  posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  Clock::time_point begun = Clock::now();
  int failed = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(log[1]);
  if (failed != 0) {
    close(log[0]);
    return run;
  }
  std::string seen;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(log[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // it ended without showing a frame
    seen.append(buffer, static_cast<std::size_t>(got));
    if (seen.find("window: first frame shown") != std::string::npos) {
      run.seconds = std::chrono::duration<double>(Clock::now() - begun).count();
      run.peakMegabytes = peakResidentMegabytes(pid);
      break;
    }
  }
  Clock::time_point closed = Clock::now();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  run.quitSeconds = std::chrono::duration<double>(Clock::now() - closed).count();
  close(log[0]);
  return run;
}

// One figure in the line the bench's table reads.
void printFigure(const char* name, double result, double limit, double budget, const char* unit) {
  std::printf("bench: %s\t%.4g\t%.4g\t%.4g\t%s\n", name, result, limit, budget, unit);
  std::fflush(stdout);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

enum class Figure { Seconds, PeakMegabytes };

// Starts the game again and again and reports the median of `figure` against `budget` (none: 0).
void measureStarts(benchmark::State& state, Video video, const std::string& scene, Figure figure,
                   double budget, const std::string& label) {
  state.SetLabel(label);
  std::string display;
  if (video != Video::Dummy) {
    const auto& name = VirtualDisplay::shared().name();
    if (!name) {
      state.SkipWithError("no Xvfb to open the window on (scripts/install-deps bench)");
      return;
    }
    display = *name;
  }
  testing_support::TempContent scratch;
  startGame(video, display, scene, scratch.dir());  // its files now in the page cache, as on a second start
  std::vector<double> figures;
  for (auto _ : state) {
    StartRun run = startGame(video, display, scene, scratch.dir());
    if (run.seconds < 0) {
      state.SkipWithError(
          ("the game showed no first frame; its log is in " + scratch.dir().string()).c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    figures.push_back(figure == Figure::Seconds ? run.seconds * 1000 : run.peakMegabytes);
  }
  if (budget <= 0) {
    state.counters["median"] = median(figures);
    return;
  }
  state.counters["budget"] = budget;
  state.counters["result"] = median(figures);
}

// The game's figures on the first story page against an empty SDL window's, started in turn with it:
// exec to the first frame (budget: 1.25 times the window's), the peak of resident memory by then
// (budget: twice the window's), and the end after the window's close, once the game has written what
// it keeps (budget: 15 ms more than the window's). The files the game keeps are on a memory file
// system where there is one, so that the end is timed, not the disk.
enum class Compared { Start, PeakMemory };

void againstAnEmptyWindow(benchmark::State& state, Compared compared) {
  const auto& display = VirtualDisplay::shared().name();
  if (!display) {
    state.SkipWithError("no Xvfb to open the window on (scripts/install-deps bench)");
    return;
  }
  std::optional<std::string> previous;
  if (const char* tmp = std::getenv("TMPDIR")) previous = tmp;
  if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  testing_support::TempContent scratch;
  if (previous)
    setenv("TMPDIR", previous->c_str(), 1);
  else
    unsetenv("TMPDIR");
  const std::string scene = "MainMTR";
  startGame(Video::X11, *display, scene, scratch.dir());  // its files now in the page cache
  startGame(Video::X11, *display, scene, scratch.dir(), Program::EmptyWindow);
  std::vector<double> start, peak, quit, emptyStart, emptyPeak, emptyQuit;
  for (auto _ : state) {
    StartRun empty = startGame(Video::X11, *display, scene, scratch.dir(), Program::EmptyWindow);
    StartRun run = startGame(Video::X11, *display, scene, scratch.dir());
    if (run.seconds < 0 || empty.seconds < 0) {
      state.SkipWithError(("no first frame shown; the game's log is in " + scratch.dir().string()).c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    start.push_back(run.seconds * 1000);
    peak.push_back(run.peakMegabytes);
    quit.push_back(run.quitSeconds * 1000);
    emptyStart.push_back(empty.seconds * 1000);
    emptyPeak.push_back(empty.peakMegabytes);
    emptyQuit.push_back(empty.quitSeconds * 1000);
  }
  if (compared == Compared::Start) {
    state.counters["result"] = median(start);
    state.counters["budget"] = 1.25 * median(emptyStart);
    state.counters["limit"] = median(emptyStart);
    printFigure("exec to the first story page shown, software renderer", median(start), median(emptyStart),
                1.25 * median(emptyStart), "ms");
    printFigure("process end after the window's close, what it keeps written", median(quit),
                median(emptyQuit), median(emptyQuit) + 15, "ms");
  } else {
    state.counters["result"] = median(peak);
    state.counters["budget"] = 2 * median(emptyPeak);
    state.counters["limit"] = median(emptyPeak);
    printFigure("peak resident memory at the first story page", median(peak), median(emptyPeak),
                2 * median(emptyPeak), "MiB");
  }
}

void BM_StartToFirstStoryPage(benchmark::State& state) {
  state.SetLabel("ms: exec to the first story page shown (--start MainMTR), X11 window under Xvfb");
  againstAnEmptyWindow(state, Compared::Start);
}
BENCHMARK(BM_StartToFirstStoryPage)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToTitle(benchmark::State& state) {
  measureStarts(state, Video::X11, "Title", Figure::Seconds, 150,
                "ms: exec to the title's first frame shown (--start Title), X11 window under Xvfb");
}
BENCHMARK(BM_StartToTitle)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAtFirstStoryPage(benchmark::State& state) {
  state.SetLabel("MiB: peak resident memory at the first story page, X11 window under Xvfb");
  againstAnEmptyWindow(state, Compared::PeakMemory);
}
BENCHMARK(BM_PeakMemoryAtFirstStoryPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where GL is Mesa on the processor, its shader compiler alone outweighs the budget: shown, not budgeted.
void BM_PeakMemoryAtFirstStoryPageThroughOpenGl(benchmark::State& state) {
  measureStarts(state, Video::X11OpenGl, "MainMTR", Figure::PeakMegabytes, 0,
                "MiB: peak resident memory at the first story page, X11 window through OpenGL");
}
BENCHMARK(BM_PeakMemoryAtFirstStoryPageThroughOpenGl)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAtFirstStoryPageOnTheDummyDriver(benchmark::State& state) {
  measureStarts(state, Video::Dummy, "MainMTR", Figure::PeakMegabytes, 40,
                "MiB: peak resident memory at the first story page, SDL's dummy video driver");
}
BENCHMARK(BM_PeakMemoryAtFirstStoryPageOnTheDummyDriver)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
