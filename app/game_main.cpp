// yamitsubaki: the game in a window.
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/process_end.h"
#include "app/saves_job.h"
#include "app/window_game.h"
#include "app/window_live_reload.h"
#include "game/language_option.h"
#include "game/page_start.h"
#include "game/program.h"
#include "game/store_location.h"
#include "platform/content_error.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/recording_speech.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/large_blocks.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_movies.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/speechd_speech.h"
#include "platform/sqlite_store.h"
#include "reading/preferences_file.h"
#include "runner/script_runner.h"
#include "runner/state_dump.h"

namespace {

// Statuses 3 and 4 of the usage text are not named here: they come from the runner's own
// constants. play returns a failed script's status as the runner gave it, and main turns a content
// error into runner::kContentError.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// Goes to standard output for --help, and to standard error after a fault in the form of the
// command line. A bad value of a single option prints one line about that option and leaves the
// usage text out.
constexpr std::string_view kUsage =
    R"(usage: yamitsubaki [--content DIR] [--store FILE] [--start SCENE] [--script FILE] [--frames N]
                   [--screenshot FILE.png] [--log FILE] [--preferences FILE] [--lang ja|en] [--show-names]
                   [--route ROUTE (--row N | --chapter N)] [--heroine HEROINE] [--no-reload]
       yamitsubaki [--store FILE] [--preferences FILE] (--export-saves FILE | --import-saves FILE)

Options:
  --content DIR      content folder (default: the bundled content)
  --store FILE       SQLite progress store file (default: $XDG_DATA_HOME/yamitsubaki/progress.db); a
                     regular file or a new one, not another program's database
  --start SCENE      first scene (default: the start-up scene of settings.json)
  --script FILE      first play a yamitsubaki-run script (frames, wait, key, hold, release, tap, wheel,
                     press, call, type, set, store, load, save, restore, quicksave, quickload,
                     language, dump)
                     in the window; dump prints JSON to
                     standard output. Its taps, keys and wheel go where the player's would
  --frames N         run N frames (after the script), then quit
  --screenshot FILE  write what the window shows as PNG: after the script and the frames, or at quit
  --preferences FILE the player's preferences (default: $XDG_CONFIG_HOME/yamitsubaki/preferences.json,
                     else ~/.config/yamitsubaki/preferences.json)
  --lang ja|en       the language of the game's own texts for this run (default: the preferences', else
                     Japanese; 設定's 言語 switches and keeps it)
  --log FILE         append the log to FILE (default: $XDG_DATA_HOME/yamitsubaki/yamitsubaki.log, else
                     ~/.local/share/yamitsubaki/yamitsubaki.log); it always goes to stderr too
  --show-names       write each picture's object name in a corner of it, for authors (F3 switches)
  --route ROUTE      open a page of ROUTE directly (MTR, MHM, MEK, AYM, NNN, TEA, YKM, GRD or
                     prologue), with the state a reader would have there; instead of --start
  --row N            … the page of row N of the route's sheet (rows count from 0, row r is line r + 2
                     of the sheet's file); the chapter value is the one of that row, and the music and
                     fade flags those of a reader who read there from the chapter's start (the first
                     option at each choice)
  --chapter N        … the first page of chapter N of a heroine route (1 to 4 the days, 5 the bad fourth
                     day, 6 the true fourth day, 7 the extra chapter); chapter 1 begins, as on the
                     title screen, with the shared prologue
  --heroine H        the heroine the prologue is read for (MTR, MHM, MEK, AYM or NNN), as her first
                     day is chosen on the title: --route prologue needs it (--route prologue --heroine
                     MTR --row 31), and no other route takes it
  --no-reload        do not watch the content for changes, and F5 does not reload either (see Live
                     reload below)
  --export-saves FILE  write the saves file: the saved games with their pictures, the pages read, the
                     place to come back to, the preferences and (for information) the progress, to carry
                     to another device; then exit, without a window
  --import-saves FILE  bring a saves file's games in and exit: where both have a slot the newer game
                     stays and the older moves to a free slot; the pages read are joined; the place to
                     come back to and the preferences are taken only where there are none yet; the
                     progress is never written. A damaged file, another program's, a progress store or
                     one of a newer version is refused and nothing changes

The script's frames and --frames last 1/60 s each, whatever the clock says, so that the same run always
shows the same picture. Without --frames, and without --screenshot after a script, the game plays on at
the clock until the window is closed.

Keys: Space, Enter, →, PageDown or the wheel down turns the page; Esc or a right click opens the menu
(Esc skips a movie, goes back from the gallery and the flower screen, and elsewhere asks whether to
quit; a click, Space or Enter skips a movie too); ←, PageUp or the wheel up goes back a page; H or a
middle click hides the text box; L shows the history; Ctrl skips the pages read before while held, Tab
switches skip on and off, A auto-reading; F11 or Alt+Enter switches full screen; F3 shows or hides the
pictures' object names; F5 reloads the content (not with --no-reload). See the README for the gamepad
and touch.

Live reload: while it runs, the game watches the content's book/ (the sheet exports), book1.json, book-en/
and book1.en.json (the English), scenes/ and assets/. On a change (or F5) it imports the sheets again, checks the book as yamitsubaki-book check
does and shows the page on the stage anew, at the same row with the same route state; book1.json is
written again where the content folder is writable (else the book is kept in memory). A book that does
not check, or scenes that are gone, are not taken: the game goes on with the last good ones and shows
the first problems in a panel over the page until the files are fixed or back. The browser version has
no live reload.

Exit status: 0 done, 1 no display, screenshot failed or the saves file could not be written, 2 bad
arguments (a saves file or store refused), 3 script error, 4 content error.
)";

// Shared by both places where a missing display shows: main's look at the environment, and the
// NoDisplay thrown while play sets up the window.
constexpr std::string_view kNoDisplayHelp =
    "run it in a desktop session, or use SDL_VIDEODRIVER=dummy with --frames/--screenshot, or "
    "yamitsubaki-run for scripted play";

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// `end` has to reach the end of the text. "12" gives 12; "12x", "+5", " 5", "0", "-3", the empty
// text and a number too large for long long all give nothing.
std::optional<long long> positiveNumber(const std::string& text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Without any of these SDL would only fail later with a message that does not say what to do. Other
// systems have their display whatever the environment says.
bool displayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A variable that is set but empty counts as not set, so DISPLAY="" alone does not pass for a
  // display.
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

// What main has read from the command line, in the form play needs it. Values that can be judged
// by themselves are checked before they get here; whether the scene or the page exists is found
// out in play, once the content is loaded.
struct Run {
  game::ProgramOptions options;
  // Not owned: points at the stream in main, which outlives play. Null means there is no script,
  // and play picks its log, device and speech by that.
  std::istream* script = nullptr;
  // Counts only the frames after the script. Empty means no limit, which is not the same as 0:
  // main refuses a 0.
  std::optional<long long> frames;
  std::optional<std::string> screenshot;
  bool showNames = false;
  // Set only when --route was given, and then options.startScene is empty, since main refuses the
  // two together.
  std::optional<game::PageStart> page;
  bool liveReload = true;
};

// For a script's dumps: the window's log and device requests, also kept as the runner keeps them, while
// the script runs; the play after it has no dump to keep them for.
class KeptLog final : public platform::Log {
 public:
  explicit KeptLog(platform::Log& out) : out_(out) {}
  // The lines a dump shows. Public, because play hands it straight to runner::dumpState.
  platform::headless::RecordingLog kept;
  bool keeping = true;

 private:
  // The real log gets the line whether or not it is kept, so switching `keeping` off changes
  // nothing in what the player's log file says.
  void writeLine(std::string_view line) override {
    out_.write(line);
    if (keeping) kept.write(line);
  }

  platform::Log& out_;
};

// Notes a request in `record` and then still carries it out on the real device, so a scripted run
// in the window acts as a played one while its dumps can tell what was asked for. A new request
// added to DeviceServices needs both halves here, or it is missing from the dumps or from the
// desktop.
class RecordedDevice final : public platform::DeviceServices {
 public:
  explicit RecordedDevice(platform::DeviceServices& device) : device_(device) {}

  void setKeepAwake(bool keepAwake) override {
    if (recording) record.setKeepAwake(keepAwake);
    device_.setKeepAwake(keepAwake);
  }
  void haptic(platform::Haptic pulse) override {
    if (recording) record.haptic(pulse);
    device_.haptic(pulse);
  }
  void setClipboard(std::string_view utf8) override {
    if (recording) record.setClipboard(utf8);
    device_.setClipboard(utf8);
  }
  // The answer is the real device's; what the record returns is dropped, so the game reacts to
  // what the desktop did.
  bool openUrl(std::string_view url) override {
    if (recording) record.openUrl(url);
    return device_.openUrl(url);
  }
  void initializeNotifications() override {
    if (recording) record.initializeNotifications();
    device_.initializeNotifications();
  }
  void scheduleNotification(const platform::Notification& n) override {
    if (recording) record.scheduleNotification(n);
    device_.scheduleNotification(n);
  }
  // The desktop's own: a review it cannot show is not counted as shown.
  platform::ReviewService& review() override { return device_.review(); }
  // Goes to the device alone: the passing of a frame is not a request, and a dump has nothing to
  // tell of it.
  void advanceFrame() override { device_.advanceFrame(); }

  // Has to stand before `record`, whose constructor is given it: members are built in the order
  // they are declared and destroyed in the reverse order.
  platform::headless::RecordingLog unused;  // the record's own remarks; the desktop's go to the log
  platform::headless::RecordingServices record{unused};
  bool recording = true;  // while the script runs

 private:
  platform::DeviceServices& device_;
};

bool screenshot(platform::sdl::SdlWindow& window, platform::sdl::SdlRenderer& renderer,
                const platform::Engine& engine, const std::string& file) {
  // Drawn again, whole: the last thing the script did may have been a press between frames.
  renderer.invalidate();
  // Runs no frame of the engine: the state is drawn as it stands, so taking the picture moves
  // neither time nor the frame count.
  renderer.render(engine);
  // Saved before present: once SDL has presented a frame, the contents of the back buffer are no
  // longer defined. A failure is handed back only after the window has been brought up to date.
  bool saved = window.saveScreenshot(file);
  window.present();
  return saved;
}

// Returns only when the game ends early (a bad argument, a script error); a game played to its end ends
// the process.
int play(const Run& run, platform::sdl::SdlLog& sdlLog) {
  using namespace platform::sdl;
  KeptLog keptLog(sdlLog);
  // With a script, everything below logs through keptLog, so that dumps can show the lines;
  // without one it goes straight to sdlLog. The cast gives both arms of the conditional the same
  // base type, as the two classes are otherwise unrelated.
  platform::Log& log = run.script != nullptr ? static_cast<platform::Log&>(keptLog) : sdlLog;
  SdlDeviceServices sdlDevice(log);
  RecordedDevice recordedDevice(sdlDevice);
  // Chosen the same way as the log. Both device objects are built in either case, but without a
  // script nothing reaches the recording one.
  platform::DeviceServices& device =
      run.script != nullptr ? static_cast<platform::DeviceServices&>(recordedDevice) : sdlDevice;
  // A scripted run records what it would say, as the headless runner does.
  SpeechdSpeech systemSpeech(log);
  platform::headless::RecordingSpeech recordedSpeech;
  app::WindowSetup setup;
  // A factory instead of a finished player: SdlMovies needs the SDL renderer and the audio, which
  // come into being only inside windowGame. It captures `log` by reference, which holds because
  // `log` is declared earlier and so outlives windowGame.
  setup.movies = [&log](SDL_Renderer* sdlRenderer, const std::filesystem::path& assets, SdlAudio& audio) {
    return std::make_unique<SdlMovies>(sdlRenderer, assets, log, &audio);
  };
  setup.speech =
      run.script != nullptr ? static_cast<platform::SpeechService*>(&recordedSpeech) : &systemSpeech;
  // The log, the device and the speech it is given are declared above it. Locals are destroyed in
  // reverse order, so on an early return the game goes first and those go after it; moving one of
  // them below this line would turn that round.
  app::WindowGame windowGame(log, device, run.options, setup);
  // Can be set only now, since the time comes from the engine inside windowGame. Recorded speech
  // thus runs on the game's time, not on the clock, and a scripted run gives the same result on a
  // slow machine as on a fast one.
  recordedSpeech.setDuration([&windowGame] { return windowGame.program.engine().elapsed(); }, 0);
  SdlWindow& window = windowGame.window;
  SdlRenderer& renderer = windowGame.renderer;
  SdlAudio& audio = windowGame.audio;
  FrameLoop& loop = windowGame.loop;
  game::Program& program = windowGame.program;
  renderer.showNames(run.showNames);
  platform::Engine& engine = program.engine();
  // Checked here and not with the other arguments, because the names of the scenes are known only
  // once the engine has its content folder. No frame has run yet, so a wrong name ends with status
  // 2 before any play.
  if (run.options.startScene && !engine.scenes().exists(*run.options.startScene)) {
    std::cerr << "yamitsubaki: --start: no scene named \"" << *run.options.startScene << "\" in "
              << (run.options.contentDir / "scenes").string() << '\n';
    return kBadArguments;
  }
  // Comes before the script and the loop, so their first frame already belongs to the chosen page.
  // main has no handler of its own for BadPageStart, which is why it is turned into the
  // bad-argument status on the spot.
  if (run.page) {
    try {
      game::openPage(program, *run.page);
    } catch (const game::BadPageStart& e) {
      std::cerr << "yamitsubaki: " << e.what() << '\n';
      return kBadArguments;
    }
  }
  // Stays empty with --no-reload, so the watcher is never built. It is declared after windowGame,
  // whose engine, renderer, audio and loop it is given, and is therefore destroyed before them.
  std::optional<WindowLiveReload> liveReload;
  if (run.liveReload) liveReload.emplace(engine, run.options.contentDir, log, renderer, audio, loop);

  // Frames the engine has counted when the script ends. The loop counts its own, and the closing
  // log line adds the two: 120 from the script and 60 from --frames are told as 180.
  long long scripted = 0;
  bool quit = false;
  if (run.script != nullptr) {
    // The dump is a callback, so each dump command reads the program, the device record and the
    // kept log as they are at that moment. Every script frame has the loop's fixed length,
    // whatever the clock says.
    runner::ScriptRunner script(
        program, [&] { return runner::dumpState(program, recordedDevice.record, keptLog.kept); },
        renderer.drawn(), FrameLoop::kFrameSeconds, std::cout);
    renderer.holdDrawing(true);
    int status = script.run(*run.script, std::cerr);
    // Released before the status is looked at, so that drawing is free again whether the script
    // went through or failed. The records are closed in the same place, for both outcomes.
    renderer.holdDrawing(false);
    keptLog.keeping = false;
    recordedDevice.recording = false;
    // A failed script ends the run here: no --frames, no screenshot and no closing log line. What
    // the reader has is still kept, and the runner's status becomes the program's. This return
    // goes back through main, unlike the end of a game played out.
    if (status != runner::kDone) {
      program.reader().keep();
      return status;
    }
    scripted = static_cast<long long>(engine.frameCount());
    quit = script.quitRequested();
  }

  // A script that quit (the question answered yes) ends the game as the player's would.
  try {
    // With --frames the loop runs that many at the fixed step: 90 frames are 1.5 s of game time.
    // Without it the loop runs at the clock until the window is closed, with one exception:
    // --script with --screenshot runs no loop, so the picture shows the stage as the script left
    // it. --screenshot alone does play on, and the picture is taken at quit. A script that has
    // quit skips both branches.
    if (!quit && run.frames)
      quit = loop.run({run.frames, std::nullopt, FrameLoop::kFrameSeconds}) == FrameLoop::End::Quit;
    else if (!quit && (run.script == nullptr || !run.screenshot))
      quit = loop.run({}) == FrameLoop::End::Quit;
  } catch (const platform::ContentError&) {
    // A scene that cannot be read ends the window, but not the day read so far: a load fails before
    // the page on the stage goes, so that page is kept for つづきから as at a close.
    program.reading().closing();
    // Same order as at an ordinary close: closing first, writing after. The rethrow then takes the
    // error to main, which prints it and ends with the content error's status.
    program.reader().keep();
    throw;
  }
  // Only for a quit by the player or by the script. A run that has merely used up its --frames
  // leaves `quit` false and does not count as closing the game.
  if (quit) program.reading().closing();
  // Remembered for the exit status instead of returned at once: a picture that cannot be written
  // must not cost the log line and the saving below.
  bool shotFailed = false;
  // After a quit, the screenshot shows the stage as it was left.
  if (run.screenshot) shotFailed = !screenshot(window, renderer, engine, *run.screenshot);
  log.write("quit after " + std::to_string(scripted + loop.frames()) + " frames" +
            (quit ? " (closed by the player)" : ""));
  // The pages read, the page the day was left on for つづきから next time, and what a failed save
  // left: then the process ends, without taking the stage apart object by object or waiting on the
  // sound device's threads. The game's files are closed by the system, every write durable by now.
  program.keepAll();
  // Never comes back, so play needs no return statement here and main's SDL_Quit is not reached on
  // this path. No destructor of the objects above runs either: whatever has to be written must be
  // written before this line.
  app::endProcess(shotFailed ? kFailed : kDone);
}

}  // namespace

// Works in stages, each of which can end the program: the arguments, then a job on the saves file,
// then the look for a display, then the game. A bad argument is thus told with status 2 even on a
// machine without a desktop, and --help and the saves jobs work there too.
int main(int argc, char** argv) {
  app::CommandLine line(
      argc, argv,
      {"--content", "--store", "--start", "--script", "--frames", "--screenshot", "--log", "--preferences",
       "--lang", "--route", "--row", "--chapter", "--heroine", app::kExportSaves, app::kImportSaves},
      {"--help", "--show-names", "--no-reload"});
  // Looked at before --help, so a line with both --help and an unknown option is refused with
  // status 2, not answered with status 0.
  if (!line.error().empty()) {
    std::cerr << "yamitsubaki: " << line.error() << "\n\n" << kUsage;
    return kBadArguments;
  }
  if (line.flag("--help")) {
    std::cout << kUsage;
    return kDone;
  }
  Run run;
  if (auto text = line.value("--frames")) {
    run.frames = positiveNumber(*text);
    if (!run.frames) {
      std::cerr << "yamitsubaki: --frames must be a whole number above 0, got \"" << *text << "\"\n";
      return kBadArguments;
    }
  }
  run.screenshot = line.value("--screenshot");
  run.showNames = line.flag("--show-names");
  // Declared outside the block that opens it, because run.script points at it until play is done.
  std::ifstream scriptFile;
  if (auto path = line.value("--script")) {
    scriptFile.open(*path);
    if (!scriptFile) {
      std::cerr << "yamitsubaki: cannot read the script " << *path << '\n';
      return kBadArguments;
    }
    run.script = &scriptFile;
  }
  // A folder given with --content is taken as it is; whether it holds usable content shows only
  // when play loads it.
  run.options.contentDir = line.value("--content").value_or(game::defaultContentDir(YAMI_CONTENT_DIR));
  // Progress is kept in the user's data folder unless --store names another file; without a home
  // folder it lives only as long as the game runs.
  if (auto store = line.value("--store"))
    run.options.store = *store;
  else if (auto path = game::defaultStorePath(); !path.empty())
    run.options.store = path;
  if (auto start = line.value("--start")) run.options.startScene = *start;
  if (auto preferences = line.value("--preferences"))
    run.options.preferences = *preferences;
  else if (auto path = reading::defaultPreferencesPath(); !path.empty())
    run.options.preferences = path;
  // Without --lang the option stays empty, which leaves the choice to the preferences.
  // languageProblem either returns the message to print or fills `language`, so the value is used
  // only after the check.
  if (auto code = line.value("--lang")) {
    platform::Language language{};
    if (auto problem = game::languageProblem("--lang", *code, language)) {
      std::cerr << "yamitsubaki: " << *problem << '\n';
      return kBadArguments;
    }
    run.options.language = language;
  }
  game::PageStart page;
  // Asked even when --route is missing, so that a --row, --chapter or --heroine standing alone is
  // judged as well. `page` is taken over further down only when there is a route.
  if (auto problem = game::pageStartProblem(line.value("--route"), line.value("--row"),
                                            line.value("--chapter"), line.value("--heroine"), page)) {
    std::cerr << "yamitsubaki: " << *problem << '\n';
    return kBadArguments;
  }
  if (line.value("--route")) {
    if (run.options.startScene) {
      std::cerr << "yamitsubaki: --route and --start both say where to begin; give one\n";
      return kBadArguments;
    }
    run.page = page;
  }
  run.liveReload = !line.flag("--no-reload");
  // The default can be empty, in which case there is no log file unless --log names one.
  std::optional<std::filesystem::path> logFile = platform::sdl::SdlLog::defaultFile();
  if (auto file = line.value("--log")) logFile = *file;
  // A job on the saves file needs no display, and ends the program.
  if (app::savesJobAsked(line)) {
    platform::sdl::SdlLog log(logFile);
    // The options that mean something only to a game being played, handed to the job by name. A
    // new option of that kind belongs in this list as well as in the one given to CommandLine.
    const std::vector<std::string> play = {"--start",      "--script",   "--frames",  "--screenshot",
                                           "--route",      "--row",      "--chapter", "--heroine",
                                           "--show-names", "--no-reload"};
    // Read without a check, which relies on runSavesJob giving a status whenever savesJobAsked has
    // said yes.
    return *app::runSavesJob(line, {run.options.store, run.options.preferences, play}, "yamitsubaki", log);
  }

  if (!displayNamed()) {
    std::cerr << "yamitsubaki: no display: " << kNoDisplayHelp << '\n';
    return kFailed;
  }
  // Made outside the try block, so that it outlives play and everything in it that logs. It comes
  // after the display check: a start without a display leaves the log file alone.
  platform::sdl::SdlLog log(logFile);
  // Has to come before play, where the window is made and the content is loaded, in order to hold
  // for the memory they take.
  platform::sdl::keepLargeBlocksOffTheHeap();
  int status = kDone;
  // std::exception has to stay the last handler. Placed first, it would give its general status 1
  // to errors that have a status of their own: 4 for content, 2 for a refused store.
  try {
    status = play(run, log);
  } catch (const platform::sdl::NoDisplay& e) {
    std::cerr << "yamitsubaki: no display (" << e.what() << "): " << kNoDisplayHelp << '\n';
    status = kFailed;
  } catch (const platform::ContentError& e) {
    std::cerr << e.what() << '\n';
    status = runner::kContentError;
  } catch (const platform::StoreRefused& e) {
    std::cerr << "yamitsubaki: " << e.what() << '\n';
    status = kBadArguments;
  } catch (const std::exception& e) {
    // Whatever else loading or playing can throw (memory, a library's own error) ends with its
    // message, never with an abort.
    std::cerr << "yamitsubaki: " << e.what() << '\n';
    status = kFailed;
  }
  // Reached only when play returned early or threw. Its window, renderer and audio are destroyed
  // by then, as they have to be before SDL itself is shut down.
  SDL_Quit();
  return status;
}
