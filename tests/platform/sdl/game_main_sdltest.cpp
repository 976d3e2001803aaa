// The yamitsubaki executable: runs a script and a number of frames at a fixed frame time, writes what it
// showed, logs to the user's data folder, and says what to do when there is no display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/recording_log.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sqlite_store.h"
#include "support/bad_content.h"
#include "support/files.h"
#include "support/fixture_book.h"
#include "support/live_process.h"
#include "support/run_command.h"
#include "support/sdl/pixels.h"
#include "support/temp_content.h"
#include "support/temp_dir.h"
#include "test_movie.h"

namespace sdl_testing {
namespace {

using testing_support::readFile;

// The bundled scenes and settings in a content folder of the test's own, for a book of its own.
void takeBundledScenes(testing_support::TempContent& content) {
  const std::filesystem::path bundled = YAMI_CONTENT_DIR;
  const auto replace =
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy(bundled / "scenes", content.dir() / "scenes", replace);
  std::filesystem::copy(bundled / "settings.json", content.dir() / "settings.json", replace);
}

// Runs the built game as a separate process on a temporary content folder and judges it from
// outside: exit status, the two output streams, the log file and the screenshot's pixels. Tests
// write scenes and scripts first, then call runGame, which also keeps the log inside the temporary
// folder. Scripts run before the frames asked for on the command line, and the screenshot comes
// last. The statuses checked are 0 for a normal end, 1 without a display, 2 for bad arguments, 3
// for a failing script and 4 for bad content.
struct GameRun {
  int status = -1;
  std::string out;     // standard output
  std::string err;     // standard error
  std::string output;  // standard error, after standard output
};

// Runs the game with its log folder inside `dir`, unless `environment` says otherwise.
// Each line of a script's output, a dump.
std::vector<nlohmann::json> dumpsIn(const std::string& out) {
  std::istringstream lines(out);
  std::vector<nlohmann::json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

// Two pages of MTR's first day, a script that reads from the first to the second (day.txt), and one
// that comes back there from the title by つづきから (title.txt), each dumping where it ends.
void writeDayAndReturn(const testing_support::TempContent& content) {
  testing_support::FixtureBook()
      .row(1, 40, {{"MainText", "始まりの文"}})
      .row(1, 41, {{"MainText", "続きの文"}, {"Haikei1", "bg05"}})
      .write(content.dir());
  content.file(
      "day.txt",
      "frames 2\nset Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\nkey space\nkey space\n"
      "frames 30\ndump\n");
  content.file("title.txt", "frames 2\ndump\npress Reading.Tsuzuki\nframes 30\ndump\n");
}

// Runs the game with its log folder inside `dir`, unless `environment` says otherwise.
GameRun runGame(const std::string& arguments, const std::filesystem::path& dir,
                const std::string& environment = "") {
  // Two env calls are chained so that the caller's part comes second: it can replace
  // XDG_DATA_HOME, and it can start with -u options, which env accepts only before its
  // assignments. With an empty environment the inner env just starts the game.
  const testing_support::CommandRun run =
      testing_support::runCommand("env XDG_DATA_HOME=" + (dir / "data").string() + " env " + environment +
                                      " " + YAMI_GAME_EXE + " " + arguments,
                                  testing_support::ErrorOutput::Apart);
  // The streams are captured apart, so the joined text does not show how their lines were
  // interleaved.
  return {run.status, run.out, run.err, run.out + run.err};
}

TEST(GameMain, RunsTheGivenFramesAndWritesTheLastAsPng) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [{"name": "Haikei07", "image": {"style": "background"}}]})");
  auto shot = content.dir() / "shot.png";
  GameRun run = runGame("--content " + content.dir().string() + " --frames 3 --screenshot " + shot.string(),
                        content.dir());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("quit after 3 frames"), std::string::npos) << run.output;

  platform::sdl::SurfacePtr image(IMG_Load(shot.c_str()));
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  SDL_Color expected = platform::sdl::placeholder_art::sceneColourAt("Haikei07", 0.5f, 0.5f);
  SDL_Color centre = pixelOf(shot, 640, 360);
  EXPECT_NEAR(centre.r, expected.r, 2);
  EXPECT_NEAR(centre.g, expected.g, 2);
  EXPECT_NEAR(centre.b, expected.b, 2);
}

// An overlay that a fade cue brings in ends in its own colour, although the fade writes white into its
// tint: the bundled scenes with one page of MTR over a background, and the screenshot's middle.
TEST(GameMain, AFadedInOverlayEndsInItsOwnColourOnScreen) {
  struct Case {
    const char* overlay;
    SDL_Color colour;
  };
  for (const Case& c : {Case{"kuro", {0, 0, 0, 255}}, Case{"aka", {255, 26, 26, 255}}}) {
    testing_support::TempContent content;
    takeBundledScenes(content);
    testing_support::FixtureBook()
        .row(1, 5, {{"Haikei1", "bg05"}, {"Haikei2", c.overlay}, {"HFade2", std::string(c.overlay) + "S"}})
        .write(content.dir());
    content.file("script.txt", "set Title.MTRInt 1\nset Main.I 5\nframes 150\n");
    auto shot = content.dir() / "shot.png";
    GameRun run =
        runGame("--content " + content.dir().string() + " --start MainMTR --script " +
                    (content.dir() / "script.txt").string() + " --frames 1 --screenshot " + shot.string(),
                content.dir());
    ASSERT_EQ(run.status, 0) << run.output;
    for (auto [x, y] : {std::pair{640, 150}, std::pair{400, 300}, std::pair{900, 250}}) {
      SDL_Color seen = pixelOf(shot, x, y);
      EXPECT_TRUE(near(seen, c.colour)) << c.overlay << " at " << x << "," << y << ": " << int(seen.r) << " "
                                        << int(seen.g) << " " << int(seen.b);
    }
  }
}

// The game is not linked with FFmpeg: it opens it on the first movie file, and shows the movie.
TEST(GameMain, PlaysAMovieWithTheFfmpegItOpensOnTheFirstMovieFile) {
  testing_support::TempContent content;
  std::filesystem::create_directories(content.dir() / "assets");
  std::vector<SDL_Color> colours = distinctColours();
  writeTestMovie(content.dir() / "assets" / "Clip.mkv", {64, 36, 10, colours, false});
  // The movie block names no file: the object's own name, Clip, leads to assets/Clip.mkv.
  content.scene("Start", R"({"objects": [{"name": "Clip", "size": [1600, 900], "movie": {}}]})");
  auto shot = content.dir() / "shot.png";
  GameRun run = runGame("--content " + content.dir().string() + " --frames 3 --screenshot " + shot.string(),
                        content.dir());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FFmpeg"), std::string::npos) << run.output;
  SDL_Color seen = pixelOf(shot, 640, 360);
  // After three frames the movie still shows its first colour. It has been through a video file,
  // so 12 steps of difference are allowed where the placeholder background gets 2.
  EXPECT_NEAR(seen.r, colours[0].r, 12) << run.output;
  EXPECT_NEAR(seen.g, colours[0].g, 12);
  EXPECT_NEAR(seen.b, colours[0].b, 12);
}

TEST(GameMain, AContentErrorNamesTheFileAndExitsWith4) {
  testing_support::TempContent content;
  // The key "imag" is not a known one, which makes the start scene itself the faulty file.
  content.scene("Start", R"({"objects": [{"name": "A", "imag": {}}]})");
  GameRun run = runGame("--content " + content.dir().string() + " --frames 3", content.dir());
  EXPECT_EQ(run.status, 4) << run.output;
  EXPECT_NE(run.output.find("Start.json"), std::string::npos) << run.output;
}

class GameMainOnBadContent : public testing::TestWithParam<testing_support::BadContent> {};

TEST_P(GameMainOnBadContent, ExitsWith4NamingFileAndPlaceOnStderr) {
  testing_support::TempContent content;
  // A valid start scene goes in first, so the case's own file is the only thing wrong; a case that
  // names the same path replaces it.
  content.scene("Start", R"({"objects": []})");
  content.file(GetParam().file, GetParam().text);
  GameRun run = runGame("--content " + content.dir().string() + " --frames 1", content.dir());
  EXPECT_EQ(run.status, 4) << run.output;
  const std::string& err = run.err;
  // The full path is expected, and on standard error alone, not merely somewhere in the output.
  EXPECT_NE(err.find((content.dir() / GetParam().file).string()), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameMainOnBadContent, testing::ValuesIn(testing_support::badContentCases()),
                         [](const auto& info) { return info.param.what; });

TEST(GameMain, BadArgumentsExitWith2) {
  testing_support::TempContent content;
  EXPECT_EQ(runGame("--frames zero", content.dir()).status, 2);
  // A start scene that does not exist gives 2 and not 4, because the mistake is in the command
  // line and not in the content.
  EXPECT_EQ(
      runGame("--content " + content.dir().string() + " --start Nowhere --frames 1", content.dir()).status,
      2);
  EXPECT_EQ(runGame("--script " + (content.dir() / "none.txt").string(), content.dir()).status, 2);
}

TEST(GameMain, AScriptPlaysInTheWindowAtTheFixedFrameTimeBeforeTheFramesAndTheScreenshot) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}}]})");
  content.scene("Later", R"({"objects": [{"name": "Haikei02", "image": {"style": "background"}},
    {"name": "Clock", "position": [0, -300], "size": [800, 200], "movie": {}}]})");
  content.file("script.txt", "frames 90\ndump\nload Later\nframes 1\n");
  auto shot = content.dir() / "shot.png";
  GameRun run =
      runGame("--content " + content.dir().string() + " --script " + (content.dir() / "script.txt").string() +
                  " --frames 125 --screenshot " + shot.string(),
              content.dir());
  ASSERT_EQ(run.status, 0) << run.output;
  auto dump = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
  EXPECT_EQ(dump["frame"], 90);
  EXPECT_EQ(dump["time"], 1.5);
  EXPECT_EQ(dump["scene"], "Start");
  EXPECT_TRUE(dump["services"].contains("haptics"));
  EXPECT_NE(run.output.find("quit after 216 frames"), std::string::npos) << run.output;
  // 126 frames of 1/60 s into the movie scene: its placeholder card says 0:02 — always the same picture.
  EXPECT_TRUE(near(pixelOf(shot, 640, 100),
                   platform::sdl::placeholder_art::sceneColourAt("Haikei02", 640.5f / 1280, 100.5f / 720)));
  EXPECT_TRUE(near(pixelOf(shot, 340, 630), platform::sdl::placeholder_art::backgroundColorOf("Clock")));
  auto again = content.dir() / "again.png";
  runGame("--content " + content.dir().string() + " --script " + (content.dir() / "script.txt").string() +
              " --frames 125 --screenshot " + again.string(),
          content.dir());
  EXPECT_EQ(readFile(shot), readFile(again));

  content.file("bad.txt", "frames 1\npress BTN.Nowhere\n");
  GameRun bad =
      runGame("--content " + content.dir().string() + " --script " + (content.dir() / "bad.txt").string(),
              content.dir());
  EXPECT_EQ(bad.status, 3) << bad.output;
  EXPECT_NE(bad.output.find("script line 2"), std::string::npos) << bad.output;
}

TEST(GameMain, AScriptsTapsAndKeysGoWhereThePlayersWouldAndEscapeAsksBeforeQuitting) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [
    {"name": "Off", "position": [-400, 0], "size": [200, 200], "image": {}, "button": {"handler": "BTN.VoiceOffGo"}}]})");
  content.file(
      "script.txt",
      "frames 1\ntap 0 0\nframes 1\ndump\ntap -400 50\nframes 1\ndump\nkey escape\npress Reading.Quit\n"
      "frames 5\ndump\n");
  GameRun run =
      runGame("--content " + content.dir().string() + " --script " + (content.dir() / "script.txt").string(),
              content.dir());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<nlohmann::json> dumps = dumpsIn(run.out);
  ASSERT_EQ(dumps.size(), 2u) << run.out;
  EXPECT_EQ(dumps[0]["state"]["Main.VoiceF"], true);
  EXPECT_EQ(dumps[1]["state"]["Main.VoiceF"], false);
  EXPECT_NE(run.output.find("quit after 3 frames (closed by the player)"), std::string::npos) << run.output;
}

// A window closed on a story page (SIGTERM reaches the game as the window's close) keeps the page for
// the title's つづきから next time, which shows it as it was.
TEST(GameMain, AWindowClosedOnAStoryPageIsOfferedAgainOnTheNextStart) {
  testing_support::TempContent content;
  takeBundledScenes(content);
  writeDayAndReturn(content);
  // Preferences of its own: never the player's file of this machine.
  const std::string arguments = "--content " + content.dir().string() + " --store " +
                                (content.dir() / "progress.db").string() + " --preferences " +
                                (content.dir() / "preferences.json").string() + " --start Title --script ";

  testing_support::LiveProcess day("env XDG_DATA_HOME=" + (content.dir() / "data").string() + " " +
                                   YAMI_GAME_EXE + " " + arguments + (content.dir() / "day.txt").string());
  const nlohmann::json closed = nlohmann::json::parse(day.readLine(), nullptr, false);
  ASSERT_EQ(closed["state"]["Main.I"], 41) << closed.dump();
  const int status = day.end(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  GameRun next = runGame(arguments + (content.dir() / "title.txt").string() + " --frames 1", content.dir());
  ASSERT_EQ(next.status, 0) << next.output;
  const std::vector<nlohmann::json> dumps = dumpsIn(next.out);
  ASSERT_EQ(dumps.size(), 2u) << next.out;
  const auto& on = dumps[0]["on"];
  EXPECT_NE(std::find(on.begin(), on.end(), "Tsuzuki"), on.end()) << on.dump();
  EXPECT_EQ(dumps[1]["scene"], "MainMTR");
  EXPECT_EQ(dumps[1]["state"], closed["state"]);
  EXPECT_EQ(dumps[1]["texts"], closed["texts"]);
  EXPECT_EQ(dumps[1]["on"], closed["on"]);
}

// What the window's close leaves to write (the pages read, the place to come back to, the log's last
// line) is all on disk when the process has ended, and so are the preferences changed on the way: it
// ends without waiting on the sound device, but never before those are written.
TEST(GameMain, AClosedWindowEndsOnlyOnceThePagesReadThePlaceAndThePreferencesAreWritten) {
  testing_support::TempContent content;
  takeBundledScenes(content);
  writeDayAndReturn(content);
  content.file("full.txt",
               "frames 2\nset Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\nkey space\n"
               "key space\nframes 30\naction preferences\nframes 2\npress Reading.FullScreen\nframes 2\n"
               "action preferences\nframes 2\ndump\n");
  const std::filesystem::path store = content.dir() / "progress.db";
  const std::filesystem::path preferences = content.dir() / "preferences.json";
  const std::filesystem::path log = content.dir() / "game.log";
  testing_support::LiveProcess day(
      "env XDG_DATA_HOME=" + (content.dir() / "data").string() + " " + YAMI_GAME_EXE + " --content " +
      content.dir().string() + " --store " + store.string() + " --preferences " + preferences.string() +
      " --log " + log.string() + " --start Title --script " + (content.dir() / "full.txt").string());
  const nlohmann::json shown = nlohmann::json::parse(day.readLine(), nullptr, false);
  ASSERT_EQ(shown["state"]["Main.I"], 41) << shown.dump();
  const int status = day.end(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  platform::headless::RecordingLog storeLog;
  const auto kept = platform::SqliteStore::open(store, storeLog);
  EXPECT_TRUE(kept->resumePoint().has_value());
  const std::vector<platform::PageRef> read = kept->readPages();
  EXPECT_TRUE(std::any_of(read.begin(), read.end(),
                          [](const platform::PageRef& page) { return page.sheet == 1 && page.row == 40; }))
      << read.size() << " pages read";
  const nlohmann::json keptPreferences = nlohmann::json::parse(readFile(preferences), nullptr, false);
  EXPECT_EQ(keptPreferences.value("fullScreen", false), true) << readFile(preferences);
  const std::string logText = readFile(log);
  EXPECT_NE(logText.find("quit after"), std::string::npos) << logText;
}

// The first of `texts` that `file` holds, looked at until it holds one or 20 s have passed (as
// LiveProcess waits for a line); empty if none came. The window's log, for what its live reload did.
std::string logSays(const std::filesystem::path& file, const std::vector<std::string>& texts) {
  for (int i = 0; i < 400; ++i) {
    std::error_code ec;
    const std::string log = std::filesystem::exists(file, ec) ? readFile(file) : "";
    for (const std::string& text : texts)
      if (log.find(text) != std::string::npos) return text;
    SDL_Delay(50);
  }
  return "";
}

// A scene file deleted under live reload is refused as a broken one is, not the end of the window:
// closed afterwards on the same page, the page and the pages read are kept, and the file, once back,
// is taken again.
TEST(GameMain, ASceneFileGoneUnderLiveReloadKeepsTheWindowAndTheDayRead) {
  testing_support::TempContent content;
  takeBundledScenes(content);
  writeDayAndReturn(content);
  const std::filesystem::path store = content.dir() / "progress.db";
  const std::filesystem::path log = content.dir() / "game.log";
  const std::string arguments =
      "--content " + content.dir().string() + " --store " + store.string() + " --start Title --script ";
  const std::filesystem::path scene = content.dir() / "scenes" / "MainMTR.json";
  const std::string sceneText = readFile(scene);

  testing_support::LiveProcess day("env XDG_DATA_HOME=" + (content.dir() / "data").string() + " " +
                                   YAMI_GAME_EXE + " --log " + log.string() + " " + arguments +
                                   (content.dir() / "day.txt").string());
  const nlohmann::json closed = nlohmann::json::parse(day.readLine(), nullptr, false);
  ASSERT_EQ(closed["state"]["Main.I"], 41) << closed.dump();
  std::filesystem::remove(scene);
  const std::string refused = "live reload: the scenes were not taken: " + scene.string() + ": is missing";
  const std::string taken = "live reload: read the scene files";
  EXPECT_EQ(logSays(log, {refused, taken}), refused) << readFile(log);
  testing_support::writeFile(scene, sceneText);
  EXPECT_EQ(logSays(log, {taken}), taken) << readFile(log);
  const int status = day.end(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(log);

  platform::headless::RecordingLog storeLog;
  {
    const auto kept = platform::SqliteStore::open(store, storeLog);
    EXPECT_TRUE(kept->isRead({1, 40}));
    EXPECT_TRUE(kept->isRead({1, 41}));
  }
  GameRun next = runGame(arguments + (content.dir() / "title.txt").string() + " --frames 1", content.dir());
  ASSERT_EQ(next.status, 0) << next.output;
  const std::vector<nlohmann::json> dumps = dumpsIn(next.out);
  ASSERT_EQ(dumps.size(), 2u) << next.out;
  const auto& on = dumps[0]["on"];
  EXPECT_NE(std::find(on.begin(), on.end(), "Tsuzuki"), on.end()) << on.dump();
  EXPECT_EQ(dumps[1]["scene"], "MainMTR");
  EXPECT_EQ(dumps[1]["state"]["Main.I"], 41);
  EXPECT_EQ(dumps[1]["texts"], closed["texts"]);
}

TEST(GameMain, WithoutADisplayItSaysHowToRunItAndExitsWith1) {
  testing_support::TempContent content;
  // Two ways to have no display: no server or driver named in the environment, and a driver name
  // that SDL does not know.
  for (const char* environment :
       {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=nowhere"}) {
    GameRun run = runGame("--content " + content.dir().string() + " --frames 1", content.dir(), environment);
    EXPECT_EQ(run.status, 1) << environment << ": " << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    // The message must offer both ways on: SDL's dummy video driver and the yamitsubaki-run
    // program.
    EXPECT_NE(run.output.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("yamitsubaki-run"), std::string::npos) << run.output;
  }
}

TEST(GameMain, LogsToTheUsersDataFolderOrTheFileGivenAndGoesOnWhenItCannot) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  std::string game = "--content " + content.dir().string() + " --frames 2";
  ASSERT_EQ(runGame(game, content.dir()).status, 0);
  std::string kept = readFile(content.dir() / "data" / "yamitsubaki" / "yamitsubaki.log");
  EXPECT_NE(kept.find("quit after 2 frames"), std::string::npos) << kept;

  auto chosen = content.dir() / "chosen.log";
  ASSERT_EQ(runGame(game + " --log " + chosen.string(), content.dir()).status, 0);
  EXPECT_NE(readFile(chosen).find("quit after 2 frames"), std::string::npos);
  // With --log the default file is left alone: it still holds exactly what the first run wrote.
  EXPECT_EQ(readFile(content.dir() / "data" / "yamitsubaki" / "yamitsubaki.log"), kept);

  // A plain file takes the place of the data folder, so no folder can be made beneath it and the
  // log cannot be opened.
  content.file("blocked", "a file where the folder would go");
  GameRun blocked = runGame(game, content.dir(), "XDG_DATA_HOME=" + (content.dir() / "blocked").string());
  EXPECT_EQ(blocked.status, 0) << blocked.output;
  auto said = blocked.output.find("log: cannot write");
  ASSERT_NE(said, std::string::npos) << blocked.output;
  // Searching on from just after the first hit shows that the complaint comes once, not once for
  // each line that could not be written.
  EXPECT_EQ(blocked.output.find("log: cannot write", said + 1), std::string::npos);
  EXPECT_NE(blocked.output.find("quit after 2 frames"), std::string::npos);
}

// The window opens any page of the bundled book as the runner does, with the state a reader has there;
// a page it cannot open is a bad argument, told before the window opens.
TEST(GameMain, OpensAnyPageOrSaysWhyNot) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.path() / "script.txt", "frames 2\ndump\n");
  const std::string common = " --store " + (dir.path() / "progress.db").string() + " --preferences " +
                             (dir.path() / "preferences.json").string() + " --script " +
                             (dir.path() / "script.txt").string() + " --frames 1";
  const struct {
    std::string arguments;
    int status;
    std::string scene;  // with status 0, after two frames; else what the error says
    int i = 0;
    bool proBool = false;
    std::string music = "";  // the live music, where there is one
  } cases[] = {
      {"--route MTR --row 121", 0, "MainMTR", 121, false},
      // Started on row 262 and still playing for a reader who read on from there.
      {"--route MTR --row 280", 0, "MainMTR", 280, false, "BGM06"},
      {"--route prologue --heroine MTR --row 31", 0, "MainElse", 31, true, "BGM02"},
      {"--route prologue --row 31", 2, "--route prologue needs --heroine"},
      {"--heroine AYM", 2, "--heroine needs --route prologue"},
      {"--route AYM --chapter 1", 0, "MainElse", 0, true},  // day 1 begins with the shared prologue
      {"--route NNN --chapter 7 --no-reload", 0, "MainNNN", 513, false},
      {"--route MTR --row 100000", 2, "--row: MTR (sheet 1) has rows 0 to "},
      {"--route MHM --chapter 8", 2, "--chapter: MHM has chapters 1 to 7"},
      {"--route MTR --row x", 2, "--row must be a row number"},
  };
  for (const auto& c : cases) {
    GameRun run = runGame(c.arguments + common, dir.path());
    ASSERT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
    if (c.status != 0) {
      EXPECT_NE(run.err.find(c.scene), std::string::npos) << c.arguments << ": " << run.err;
      continue;
    }
    auto dump = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(dump["scene"], c.scene) << c.arguments;
    EXPECT_EQ(dump["state"]["Main.I"], c.i) << c.arguments;
    EXPECT_EQ(dump["state"]["Title.ProBool"], c.proBool) << c.arguments;
    if (!c.music.empty()) {
      EXPECT_EQ(dump["bgm"]["instance"], c.music) << c.arguments;
    }
  }
}

TEST(GameMain, HelpListsTheHeroineThePrologueIsReadFor) {
  testing_support::TempDir dir;
  GameRun run = runGame("--help", dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--heroine H"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--route prologue --heroine"), std::string::npos) << run.out;
}

// F5 belongs to live reload: --no-reload's own line says that it goes with the watching.
TEST(GameMain, HelpSaysThatNoReloadTurnsF5OffToo) {
  testing_support::TempDir dir;
  GameRun run = runGame("--help", dir.path());
  EXPECT_EQ(run.status, 0);
  const std::size_t option = run.out.find("\n  --no-reload");
  ASSERT_NE(option, std::string::npos) << run.out;
  const std::string entry = run.out.substr(option, run.out.find("\n\n", option) - option);
  EXPECT_NE(entry.find("F5"), std::string::npos) << entry;
}

}  // namespace
}  // namespace sdl_testing
