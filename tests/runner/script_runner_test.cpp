// The scripted runner's contract: its commands, its dump and its exit statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/text_input.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/bad_content.h"
#include "support/files.h"
#include "support/param_names.h"
#include "support/run_command.h"
#include "support/temp_content.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;

// Test handlers: each press moves the row index, so presses can be counted in a dump.
class Counter final : public platform::ComponentOf<Counter> {
 public:
  // One object adds 1, then 2, then 3. Two presses on the same object therefore move the index by
  // 3, and one press on each of two objects by 2, which tells a test whose handler was reached.
  void Add() { state::of(engine()).Main.I += ++presses; }
  // Reads the input on its own object, so the handler must be bound on an object that has a text
  // input.
  void Echo() { state::of(engine()).Aikotoba.str = gameObject().getComponent<platform::TextInput>()->text; }
  void Buzz() { engine().device().haptic(platform::Haptic::Light); }
  int presses = 0;
};

// Hidden comes first on purpose: `call` takes the first button bound to the handler, active or
// not, and so reaches Hidden, while `press` passes over it to Go.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hidden", "active": false, "button": {"handler": "Counter.Add"}},
  {"name": "Panel", "children": [
    {"name": "Go", "button": {"handler": "Counter.Add"}, "image": {"tint": [1, 1, 1, 0.5]}},
    {"name": "Label", "text": {"text": "やみつばき"}},
    {"name": "Word", "input": {"onValueChanged": "Counter.Echo"}}]},
  {"name": "Song", "audio": {"kind": "music", "loop": true, "volume": 0.5}}]})";

// Gives each test a content folder with the scenes Start and Other and a session on it that knows
// the Counter handlers. Tests may add further scenes before they load them.
class ScriptRunnerTest : public testing::Test {
 protected:
  // Declared before the session, so it is destroyed after it and the folder outlives the session
  // that reads from it.
  testing_support::TempContent content;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out, err;

  void SetUp() override {
    content.scene("Start", kScene);
    content.scene("Other", R"({"objects": [{"name": "Elsewhere"}]})");
    game::ProgramOptions options;
    options.contentDir = content.dir();
    session = std::make_unique<runner::HeadlessSession>(options);
    // The handlers are registered before a script runs the first frame, since the Start scene's
    // buttons refer to them by name.
    session->program().addHandlers([](platform::HandlerRegistry& h) {
      h.add<Counter>("Counter", "Add", &Counter::Add);
      h.add<Counter>("Counter", "Echo", &Counter::Echo);
      h.add<Counter>("Counter", "Buzz", &Counter::Buzz);
    });
  }

  // Each call makes a new runner on the same session, and `out` and `err` keep growing. A frame
  // lasts 0.25 s, which a double holds exactly, so sums of frame times are exact too.
  int run(const std::string& script) {
    std::istringstream in(script);
    runner::ScriptRunner runner(*session, 0.25, out);
    return runner.run(in, err);
  }

  // Relies on a dump being one line of output. With no dump at all the parse throws and the test
  // fails.
  json lastDump() const {
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return json::parse(last);
  }
};

TEST_F(ScriptRunnerTest, TheDumpHoldsEveryKey) {
  ASSERT_EQ(run("frames 1\ndump\n"), runner::kDone) << err.str();
  json dump = lastDump();
  for (const char* key : {"frame", "time", "scene", "state", "on", "texts", "typewriters", "fades", "tints",
                          "positions", "audio", "bgm", "store", "services", "log"})
    EXPECT_TRUE(dump.contains(key)) << key;
  for (const char* key : {"notifications", "reviews", "haptics", "clipboard", "urls", "keepAwake"})
    EXPECT_TRUE(dump["services"].contains(key)) << key;
  EXPECT_EQ(dump["scene"], "Start");
  EXPECT_EQ(dump["frame"], 1);
  // In order of name, not of the scene, and without Hidden, which is not active.
  EXPECT_EQ(dump["on"], json({"Go", "Label", "Panel", "Song", "Word"}));
  EXPECT_EQ(dump["texts"]["Label"], "やみつばき");
  EXPECT_EQ(dump["tints"]["Go"], json({1, 1, 1, 0.5}));
  EXPECT_EQ(dump["audio"], json::parse(R"([{"object": "Song", "volume": 0.5}])"));
  EXPECT_EQ(dump["state"]["Main.VoiceF"], true);
  EXPECT_EQ(dump["fades"], json::object());
}

TEST_F(ScriptRunnerTest, TheDumpListsTheFadeClassesWithAFlagSet) {
  // The flags are set straight on the state and no frame runs before the dump, so nothing can
  // change them in between.
  session->state().fades.find("HFade01")->FadeIn = true;
  session->state().fades.find("Sora2Fade")->FadeStart = true;
  ASSERT_EQ(run("dump\n"), runner::kDone);
  // A class with one flag set is listed with both of its flags; a class with neither is left out.
  EXPECT_EQ(lastDump()["fades"], json::parse(R"({"HFade01": {"FadeStart": false, "FadeIn": true},
                                                 "Sora2Fade": {"FadeStart": true, "FadeIn": false}})"));
}

TEST_F(ScriptRunnerTest, EachCommandActsOnTheRun) {
  ASSERT_EQ(run("set Title.MEKInt 2\n"
                "set Title.ProBool true\n"
                "frames 1\n"
                "wait 1.1   # ceil(1.1 / 0.25) = 5 frames\n"
                "press Counter.Add\n"
                "call Counter.Add\n"
                "type Word はるのゆめ #1 \n"
                "store MTRInt 3\n"
                "store PushF true\n"
                "dump\n"
                "load Other\n"
                "frames 1\n"
                "dump\n"),
            runner::kDone)
      << err.str();
  // The script dumps twice: the first line is the state before `load Other`, the last one the
  // state after it.
  std::istringstream lines(out.str());
  std::string first;
  std::getline(lines, first);
  json before = json::parse(first);
  // 1 frame from `frames` and 5 from `wait` make 6, and 6 × 0.25 s = 1.5 s.
  EXPECT_EQ(before["frame"], 6);
  EXPECT_DOUBLE_EQ(before["time"].get<double>(), 1.5);
  EXPECT_EQ(before["state"]["Title.MEKInt"], 2);
  EXPECT_EQ(before["state"]["Title.ProBool"], true);
  // press reaches the first active button, call the first button active or not: two handler objects.
  EXPECT_EQ(before["state"]["Main.I"], 2);
  // The rest of the line as written: the "#" and the trailing space belong to the text.
  EXPECT_EQ(before["state"]["Aikotoba.str"], "はるのゆめ #1 ");
  EXPECT_EQ(before["texts"]["Word"], "はるのゆめ #1 ");
  EXPECT_EQ(before["store"], json::parse(R"({"MTRInt": 3, "PushF": true})"));

  json after = lastDump();
  EXPECT_EQ(after["scene"], "Other");
  EXPECT_EQ(after["on"], json({"Elsewhere"}));
  // The music object belonged to Start and must not be heard in Other.
  EXPECT_TRUE(after["audio"].empty());
}

TEST_F(ScriptRunnerTest, CallReachesAnInactiveButtonAndWithoutOneAHandlerObjectKeptForTheVisit) {
  content.scene("Bare", R"({"objects": []})");
  // The sum shows that both calls on Bare reach one object: a new object for each call would add 1
  // + 1 and end at 3, not 4.
  ASSERT_EQ(run("frames 1\nset Main.I 0\ncall Counter.Add\nload Bare\nframes 1\ncall Counter.Add\ncall "
                "Counter.Add\ndump\n"),
            runner::kDone)
      << err.str();
  // 1 on the scene's first (inactive) button, then 1 + 2 on the kept handler object.
  EXPECT_EQ(lastDump()["state"]["Main.I"], 4);
}

// A script that must fail and a part of the message expected on standard error.
struct BadLine {
  const char* script;
  const char* message;
};

// Takes the set-up from ScriptRunnerTest, so each case starts with its own folder and session.
class BadScript : public ScriptRunnerTest, public testing::WithParamInterface<BadLine> {};

TEST_P(BadScript, StopsWithStatus3AndNamesTheLine) {
  EXPECT_EQ(run(GetParam().script), runner::kScriptError);
  EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
}

// A case is named after its script: "frames 1\njump 3\n" is frames_1_jump_3.
std::string scriptName(const testing::TestParamInfo<BadLine>& info) {
  // GoogleTest accepts only letters, digits and underscores in a case name, and no name twice in a
  // suite, so two scripts must not differ in punctuation alone.
  return testing_support::paramName(info.param.script);
}

// Scripts that search a scene for a button or an input run a frame first, so that the scene is
// there. In the last case the string is split after \xff because the D and a of "Day" are hex
// digits and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    testing::Values(
        BadLine{"frames 1\njump 3\n", "script line 2: unknown command \"jump\""},
        BadLine{"fram 1\n", "(did you mean \"frames\"?)"},
        BadLine{
            "frames 1\nload Other\nframes 1\npress Counter.Add\n",
            "script line 4: press Counter.Add: no active button is bound to Counter.Add in scene \"Other\""},
        BadLine{"press BTN.Nowhere\n", "press BTN.Nowhere: no handler of that name"},
        BadLine{"set Main.J 3\n", "no process-wide value named \"Main.J\" (did you mean \"Main.I\"?)"},
        BadLine{"set Main.I three\n", "set Main.I: expected a number"},
        BadLine{"set Main.VoiceF yes\n", "expected true or false"},
        BadLine{"frames -1\n", "frames: expected a whole number"},
        BadLine{"load Nowhere\n", "load: no scene named \"Nowhere\""},
        BadLine{"frames 1\ntype Label x\n", "type: object \"Label\" has no text input"},
        BadLine{"store PushF maybe\n", "store PushF: expected an integer, true or false"},
        BadLine{"frames 1\nstore MTR\xff"
                "Day 1\n",
                "script line 2: store: the key is not valid UTF-8"}),
    scriptName);

// No command runs more than a million frames, however its count is written.
INSTANTIATE_TEST_SUITE_P(
    FrameCounts, BadScript,
    testing::Values(
        BadLine{"frames 1000001\n", "frames 1000001: more than 1000000 frames, the most one command may run"},
        BadLine{"frames 9223372036854775807\n", "frames 9223372036854775807: more than 1000000 frames"},
        BadLine{"frames 99999999999999999999999\n", "frames 99999999999999999999999: more than 1000000"},
        BadLine{"wait 1e300\n", "wait 1e300: more than 1000000 frames"},
        BadLine{"wait 1.6e17\n", "wait 1.6e17: more than 1000000 frames"},
        BadLine{"wait 250001\n", "wait 250001: more than 1000000 frames"},  // at 0.25 s a frame
        BadLine{"wait 1e999\n", "wait: expected seconds"}, BadLine{"wait inf\n", "wait: expected seconds"}),
    scriptName);

// `tap` takes exactly two numbers: one, three or two words are all refused with the same message.
// `key` with no name is treated as an unknown, empty name.
INSTANTIATE_TEST_SUITE_P(
    Input, BadScript,
    testing::Values(BadLine{"key spce\n",
                            "key: no key named \"spce\" (did you mean \"space\"?); the keys are "
                            "space, enter, right, escape"},
                    BadLine{"key\n", "key: no key named \"\""},
                    BadLine{"tap 10\n", "tap: expected \"tap X Y\""},
                    BadLine{"tap 1 2 3\n", "tap: expected \"tap X Y\""},
                    BadLine{"tap a b\n", "tap: expected \"tap X Y\""}),
    scriptName);

TEST_F(ScriptRunnerTest, ATapPressesWhatIsOnTopAtThePointAndAPanelKeepsItFromWhatLiesBelow) {
  // Positions are centres, and a child's counts from its parent. Panel covers x from 0 to 800, and
  // Option, at (0, 100) inside it, lies around (400, 100), so the tap at (400.5, 120) is within
  // it. Wide lies under everything.
  content.scene("Taps", R"({"objects": [
    {"name": "Wide", "size": [1600, 900], "button": {"handler": "Counter.Add"}},
    {"name": "Panel", "position": [400, 0], "size": [800, 900], "image": {"blocksTaps": true}, "children": [
      {"name": "Option", "position": [0, 100], "size": [200, 100], "button": {"handler": "Counter.Add"}}]},
    {"name": "Small", "position": [-400, -300], "size": [100, 100], "button": {"handler": "Counter.Add"}}]})");
  ASSERT_EQ(run("load Taps\nframes 1\nset Main.I 0\n"
                "tap -700 0\n"      // Wide: 1
                "tap -400 -300\n"   // Small, over Wide: 1
                "tap 400 -300\n"    // the panel: nothing
                "tap 400.5 120\n"   // Option: 1
                "tap 5000 1e300\n"  // nowhere
                "dump\n"),
            runner::kDone)
      << err.str();
  // Each button has its own counter, so a tap that reached the wrong one would show. If the tap on
  // the panel fell through to Wide, that would be Wide's second press and add 2, giving 5.
  EXPECT_EQ(lastDump()["state"]["Main.I"], 3);
}

TEST_F(ScriptRunnerTest, ATapWhileTheNextSceneLoadsIsIgnoredAndTheLogSaysWhy) {
  // `load` only asks for the scene; the change comes with the next frame. Here `press` still finds
  // Go on the old scene, but the tap is dropped and not held back for the new one.
  ASSERT_EQ(run("frames 1\nload Other\npress Counter.Add\ndump\n"), runner::kDone) << err.str();
  json dump = lastDump();
  EXPECT_EQ(dump["state"]["Main.I"], 0);
  EXPECT_EQ(dump["log"], json({"button Go: tap ignored, the next scene is still loading"}));
}

// Escape never quits by itself: it asks, and the answer yes ends the script there.
TEST_F(ScriptRunnerTest, EscapeAsksAndTheAnswerYesQuitsAndEndsTheScript) {
  // Does not use `run`, because the runner itself is asked afterwards whether it was told to quit.
  runner::ScriptRunner runner(*session, 0.25, out);
  std::istringstream script("frames 1\nkey escape\nframes 1\npress Reading.Quit\nframes 1\ndump\n");
  ASSERT_EQ(runner.run(script, err), runner::kDone) << err.str();
  EXPECT_TRUE(runner.quitRequested());
  // The dump after the answer is never reached, so nothing is printed.
  EXPECT_TRUE(out.str().empty());
  // One frame before Escape and one after it; the third `frames 1` comes after the answer and does
  // not run.
  EXPECT_EQ(session->engine().frameCount(), 2u);
}

TEST_F(ScriptRunnerTest, TheDumpListsTheHapticPulsesSinceThePreviousDump) {
  // No button of the scene is bound to Counter.Buzz, so `call` uses the handler object kept for
  // the visit.
  ASSERT_EQ(run("frames 1\ncall Counter.Buzz\ncall Counter.Buzz\ndump\ncall Counter.Buzz\ndump\ndump\n"),
            runner::kDone)
      << err.str();
  std::istringstream lines(out.str());
  std::vector<json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  // A dump empties the list: two pulses before the first, one before the second, none before the
  // third.
  EXPECT_EQ(dumps[0]["services"]["haptics"], json({"light", "light"}));
  EXPECT_EQ(dumps[1]["services"]["haptics"], json({"light"}));
  EXPECT_EQ(dumps[2]["services"]["haptics"], json::array());
}

TEST_F(ScriptRunnerTest, ABrokenSceneFileStopsWithStatus4NamingTheFile) {
  content.scene("Broken", R"({"objects": [{"name": "A", "imagee": {}}]})");
  EXPECT_EQ(run("load Broken\nframes 1\n"), runner::kContentError);
  EXPECT_THAT(err.str(), HasSubstr("scenes/Broken.json: objects[0] (\"A\"): unknown key \"imagee\""));
  EXPECT_THAT(err.str(), HasSubstr("script line 2"));
}

// The executable itself: arguments, exit statuses and a store kept across runs.
using RunResult = testing_support::CommandRun;

// The script lives in a folder of its own that goes away with this call. Whatever has to last from
// one run to the next, such as a store, belongs in the caller's folder. The arguments are put into
// the command line unquoted.
RunResult runExecutable(const std::string& arguments, const std::string& script) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.path() / "script.txt", script);
  return testing_support::runCommand(std::string(YAMI_RUN_EXE) + " " + arguments + " --script " +
                                     (dir.path() / "script.txt").string());
}

TEST(RunExecutable, HelpPrintsTheUsage) {
  RunResult r = runExecutable("--help", "");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("usage: yamitsubaki-run"));
  EXPECT_THAT(r.out, HasSubstr("--heroine H"));
  EXPECT_THAT(r.out, HasSubstr("--route prologue --heroine"));
}

TEST(RunExecutable, BadArgumentsExitWith2) {
  // An unknown option, a frame time that is not a number and, below, a start scene the content
  // lacks are all the caller's mistakes, so they end with 2 and not with the 4 of broken content.
  EXPECT_EQ(runExecutable("--speed 3", "").status, runner::kBadArguments);
  EXPECT_EQ(runExecutable("--dt zero", "").status, runner::kBadArguments);
  testing_support::TempContent content;
  EXPECT_EQ(runExecutable("--content " + content.dir().string() + " --start Missing", "").status,
            runner::kBadArguments);
}

class RunExecutableOnBadContent : public testing::TestWithParam<testing_support::BadContent> {};

// Start is valid, so the run has a scene to begin with, and then the case's file is added. The
// message must give the file's full path as well as what is wrong in it.
TEST_P(RunExecutableOnBadContent, ExitsWith4NamingFileAndPlace) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  content.file(GetParam().file, GetParam().text);
  RunResult r = runExecutable("--content " + content.dir().string(), "frames 1\n");
  EXPECT_EQ(r.status, runner::kContentError) << r.out;
  EXPECT_THAT(r.out, HasSubstr((content.dir() / GetParam().file).string()));
  EXPECT_THAT(r.out, HasSubstr(GetParam().message));
}

// Here `what` is used as the case name unchanged, so it must consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RunExecutableOnBadContent,
                         testing::ValuesIn(testing_support::badContentCases()),
                         [](const auto& info) { return info.param.what; });

TEST(RunExecutable, ATinyFrameTimeCannotTurnAWaitIntoNoFrames) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  // 1 s at 1e-300 s a frame makes 1e300 frames, far more than an integer can hold. The limit has
  // to be applied before the count is converted, since converting such a value is undefined in
  // C++.
  RunResult r = runExecutable("--content " + content.dir().string() + " --dt 1e-300", "wait 1\n");
  EXPECT_EQ(r.status, runner::kScriptError);
  EXPECT_THAT(r.out, HasSubstr("script line 1: wait 1: more than 1000000 frames"));
}

TEST(RunExecutable, AStoreFileKeepsSavedValuesAcrossRuns) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  std::string args =
      "--content " + content.dir().string() + " --store " + (content.dir() / "progress.db").string();
  // Two separate processes share nothing but the file, so the 4 must be on disk when the first one
  // ends.
  ASSERT_EQ(runExecutable(args, "store MTRInt 4\n").status, 0);
  RunResult second = runExecutable(args, "frames 1\ndump\n");
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_EQ(json::parse(second.out)["store"]["MTRInt"], 4);
}

TEST(RunExecutable, AnUnreadableStoreIsMovedAsideAndTheRunStartsFromDefaults) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  content.file("progress.db", "this is not a database at all");
  RunResult r = runExecutable(
      "--content " + content.dir().string() + " --store " + (content.dir() / "progress.db").string(),
      "frames 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The whole output is parsed as one JSON value, so the run may print nothing besides the dump;
  // the notice about the moved file is found in the dump's log.
  json dump = json::parse(r.out);
  EXPECT_TRUE(dump["store"].empty());
  EXPECT_THAT(dump["log"][0].get<std::string>(), HasSubstr("moved it to"));
}

// Runs SQL on a store file, as another program would.
void execOn(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates the file if there is none, so this serves both to make a store and to
  // alter one.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(RunExecutable, AStoreThatMustNotBeUsedIsRefusedWithStatus2) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  const auto foreign = content.dir() / "other.db";
  execOn(foreign, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('mine')");
  const auto foreignPages = content.dir() / "pages.db";
  // The table has a name the program uses too, but other columns, so the name alone must not make
  // the file count as its own.
  execOn(foreignPages, "CREATE TABLE read_pages(x); INSERT INTO read_pages VALUES(1)");
  std::filesystem::create_directories(content.dir() / "folder");
  const struct {
    std::filesystem::path store;
    std::string message;
  } cases[] = {
      {"/dev/null", "--store: progress store /dev/null is not a regular file"},
      {content.dir() / "folder",
       "--store: progress store " + (content.dir() / "folder").string() + " is a directory"},
      {foreign, "--store: progress store " + foreign.string() + " is another program's database"},
      {foreignPages,
       "--store: progress store " + foreignPages.string() +
           " is another program's database (its table read_pages has a layout that is not ours)"},
  };
  // The files are compared byte for byte after the runs: a refused store must not be altered in
  // any way.
  const std::string before = testing_support::readFile(foreign);
  const std::string beforePages = testing_support::readFile(foreignPages);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    RunResult r = runExecutable("--content " + content.dir().string() + " --store " + c.store.string(),
                                "frames 1\ndump\n");
    EXPECT_EQ(r.status, runner::kBadArguments);
    EXPECT_THAT(r.out, HasSubstr("yamitsubaki-run: " + c.message)) << r.out;
  }
  EXPECT_EQ(testing_support::readFile(foreign), before);
  EXPECT_EQ(testing_support::readFile(foreignPages), beforePages);
  // SQLite keeps its rollback journal beside the database under this name, so it would appear here
  // had /dev/null been written to as a database.
  EXPECT_FALSE(std::filesystem::exists("/dev/null-journal"));
  // Moving a file aside is meant for an unreadable store; another program's database must stay
  // where it is.
  for (const auto& item : std::filesystem::directory_iterator(content.dir()))
    EXPECT_THAT(item.path().filename().string(), testing::Not(HasSubstr("corrupt")));
}

TEST(RunExecutable, AKeyThatIsNotUtf8InTheFileNeverBreaksTheDump) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  const auto file = content.dir() / "progress.db";
  // SQLite does not check the encoding of a TEXT value, so the cast stores the byte ff in the key
  // as it is. JSON text must be UTF-8, so such a key cannot go into the dump.
  execOn(file,
         "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);"
         "INSERT INTO kv VALUES('MTRDay', 'int', 4);"
         "INSERT INTO kv VALUES(CAST(x'4d5452ff446179' AS TEXT), 'int', 1)");
  // The second run must find and skip the same row again, which shows that the first left it in
  // the file and the store usable.
  for (int run = 0; run < 2; ++run) {
    RunResult r = runExecutable("--content " + content.dir().string() + " --store " + file.string(),
                                "frames 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.out;
    json dump = json::parse(r.out);
    EXPECT_EQ(dump["store"], json::parse(R"({"MTRDay": 4})"));
    // The log message holds one backslash; `dump` doubles it for JSON, and the C++ literal doubles
    // both again, which makes four.
    EXPECT_THAT(dump["log"].dump(), HasSubstr("skipped the row of key 'MTR\\\\xffDay'"));
  }
}

// The runner on a pipe, so that the test can act between its commands.
struct PipedRun {
  // -1 means there is no process left to wait for; `end` sets it so that the destructor does not
  // signal or reap the process twice.
  pid_t pid = -1;
  int in = -1;   // the script
  int err = -1;  // its standard error

  explicit PipedRun(const std::string& arguments) {
    int script[2], errors[2];
    EXPECT_EQ(pipe(script), 0);
    EXPECT_EQ(pipe(errors), 0);
    pid = fork();
    if (pid == 0) {
      // The child reads the script as standard input and writes its errors to the second pipe. It
      // must close its copy of the script's write end, or it would never see the end of the
      // script.
      dup2(script[0], 0);
      dup2(errors[1], 2);
      close(script[1]);
      close(errors[0]);
      // `exec` replaces the shell with the runner, so `pid` is the runner itself and a signal sent
      // to it arrives there. The dumps go to /dev/null, as nobody reads them.
      execl("/bin/sh", "sh", "-c",
            ("exec " + std::string(YAMI_RUN_EXE) + " " + arguments + " >/dev/null").c_str(),
            static_cast<char*>(nullptr));
      // Reached only if the shell could not be started. _exit leaves without running the test
      // program's own exit handlers in the child.
      _exit(127);
    }
    close(script[0]);
    // With this copy closed, reading `err` comes to an end when the runner does.
    close(errors[1]);
    in = script[1];
    err = errors[0];
  }
  ~PipedRun() {
    if (in >= 0) close(in);
    close(err);
    // Still set only when a test stopped before `end`; the runner is then killed and reaped so
    // that it does not outlive the test.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  // Adds no newline: the caller's text must end with one for the runner to see a complete line.
  void send(const std::string& line) { EXPECT_EQ(write(in, line.data(), line.size()), ssize_t(line.size())); }

  // Standard error up to and including the first line holding `text`, or all of it after 20 s.
  std::string readUntil(const std::string& text) {
    std::string seen;
    char buffer[512];
    pollfd waiting{err, POLLIN, 0};
    // Searches all that has been read, because the text may be split between two reads. The 20 s
    // count anew for each wait, and a closed pipe ends the loop through a read of 0 bytes.
    while (seen.find(text) == std::string::npos && poll(&waiting, 1, 20000) == 1) {
      const ssize_t n = read(err, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    return seen;
  }

  // Waits for the end, after closing the script unless the run was sent a signal.
  int end(bool signalled = false) {
    // Closing the script is what ends a normal run. After a signal it is left open, so that only
    // the signal can have ended the run, and the destructor closes it.
    if (!signalled) {
      close(in);
      in = -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    // This is the raw status from waitpid; take the exit code out with WIFEXITED and WEXITSTATUS.
    return status;
  }
};

// Reads the value through a connection of its own, as it stands in the file. Gives -1 if there is
// no such row or the query cannot be run, which no test here stores.
int storedInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  // The statement has to be finalized first, since sqlite3_close refuses a connection that still
  // has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

TEST(RunExecutable, AValueSavedWhileTheStoreIsLockedIsWrittenWhenTheRunEnds) {
  for (const bool terminated : {false, true}) {
    SCOPED_TRACE(terminated ? "ended by SIGTERM" : "ended normally");
    testing_support::TempContent content;
    content.scene("Start", R"({"objects": []})");
    const auto file = content.dir() / "progress.db";
    const std::string args = "--content " + content.dir().string() + " --store " + file.string();
    // Creates the store with the value 1 before it is locked, so a lost write shows as 1 at the
    // end and not as a missing row.
    ASSERT_EQ(runExecutable(args, "store MTRDay 1\n").status, 0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // While this transaction is open, no other connection can write to the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PipedRun run(args);
    run.send("store MTRDay 4\n");
    // Waits until the runner has tried to save and failed. Releasing the lock earlier could let
    // the first attempt succeed, and the test would show nothing.
    const std::string said = run.readUntil("yamitsubaki-run: progress store");
    EXPECT_THAT(said, HasSubstr("yamitsubaki-run: progress store " + file.string() +
                                ": progress cannot be saved (database is locked)"));
    EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);

    if (terminated) kill(run.pid, SIGTERM);
    const int status = run.end(terminated);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // The runner must catch SIGTERM, save and exit by itself with 128 + 15 = 143. Had the signal
    // killed it, WIFEXITED above would be false.
    EXPECT_EQ(WEXITSTATUS(status), terminated ? 128 + SIGTERM : 0);
    EXPECT_EQ(storedInt(file, "MTRDay"), 4);
  }
}

}  // namespace
