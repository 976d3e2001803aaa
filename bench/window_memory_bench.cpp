// The game itself, started as a player starts it on the first story page, and its peak resident memory
// over two seconds of that page: with SDL's dummy driver, and in an X11 window on a virtual X server of
// its own (skipped without Xvfb).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_content.h"

namespace {

struct Environment {
  std::vector<std::pair<std::string, std::string>> set;
  std::vector<std::string> unset;
};

// Runs the program with its output discarded; its peak resident memory in MiB, none when it failed.
std::optional<double> peakMegabytes(const std::vector<std::string>& arguments,
                                    const Environment& environment) {
  pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    for (const auto& name : environment.unset) unsetenv(name.c_str());
    for (const auto& [name, value] : environment.set) setenv(name.c_str(), value.c_str(), 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// Of the runs, the highest; none once any run failed.
std::optional<double> highest(std::optional<double> so_far, std::optional<double> run) {
  if (!run) return std::nullopt;
  return so_far ? std::max(*so_far, *run) : *run;
}

std::vector<std::string> firstStoryPage(const testing_support::TempContent& scratch) {
  return {YAMI_GAME_EXE,
          "--start",
          "MainMTR",
          "--frames",
          "120",
          "--store",
          (scratch.dir() / "progress.db").string(),
          "--log",
          (scratch.dir() / "game.log").string()};
}

// A virtual X server on a display no other uses, stopped by its process id.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string server;
    for (const char* c : candidates)
      if (access(c, X_OK) == 0) server = c;
    if (server.empty()) return;
    for (int number = 140 + getpid() % 50; number < 400; ++number) {
      std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
      display_ = ":" + std::to_string(number);
      pid_ = fork();
      if (pid_ == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(server.c_str(), server.c_str(), display_.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int waited = 0; waited < 100 && !std::filesystem::exists(socket); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!std::filesystem::exists(socket)) stop();
      return;
    }
  }
  ~VirtualDisplay() { stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool running() const { return pid_ > 0; }
  const std::string& display() const { return display_; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
};

// Budget: 40 MiB.
void FirstStoryPagePeakMemoryDummyDriver(benchmark::State& state) {
  testing_support::TempContent scratch;
  Environment dummy{{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, {}};
  std::optional<double> peak;
  for (auto _ : state) peak = highest(peak, peakMegabytes(firstStoryPage(scratch), dummy));
  if (!peak) {
    state.SkipWithError("the game did not run");
    return;
  }
  state.counters["peak_resident_mb"] = *peak;
  state.counters["budget_mb"] = 40;
}
BENCHMARK(FirstStoryPagePeakMemoryDummyDriver)->Iterations(3)->Unit(benchmark::kMillisecond);

// In a window of an X server, drawn as the game chooses to draw there. Budget: 100 MiB. With
// `forceOpenGl`, through SDL's OpenGL renderer whatever the machine: where that is Mesa's software
// rasteriser, the figure is above all its own (no budget).
void FirstStoryPagePeakMemoryX11(benchmark::State& state, bool forceOpenGl) {
  VirtualDisplay display;
  if (!display.running()) {
    state.SkipWithError("no Xvfb to open a window on");
    return;
  }
  testing_support::TempContent scratch;
  Environment x11{{{"DISPLAY", display.display()}, {"SDL_AUDIODRIVER", "dummy"}},
                  {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}};
  if (forceOpenGl) x11.set.emplace_back("SDL_RENDER_DRIVER", "opengl");
  std::optional<double> peak;
  for (auto _ : state) peak = highest(peak, peakMegabytes(firstStoryPage(scratch), x11));
  if (!peak) {
    state.SkipWithError("the game did not run");
    return;
  }
  state.counters["peak_resident_mb"] = *peak;
  if (!forceOpenGl) state.counters["budget_mb"] = 100;
}
BENCHMARK_CAPTURE(FirstStoryPagePeakMemoryX11, AsTheGameChooses, false)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstStoryPagePeakMemoryX11, OpenGlForced, true)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
