// A named pipe where the runner expects a file: the settings, a scene, the book, the store and the
// preferences are refused, naming the file, and never waited on; only the script may be a pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "runner/script_runner.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Whatever was there before is gone.
void makePipe(const fs::path& path) {
  fs::create_directories(path.parent_path());
  // mkfifo fails on a path that exists, so a file already there has to go first; removing a path
  // that does not exist is no error.
  fs::remove(path);
  // A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// What waited on a pipe would wait for ever; `timeout` turns that into a failure of the test.
testing_support::CommandRun runOn(const testing_support::TempContent& content, const std::string& arguments,
                                  const std::string& script) {
  // Only writes the script; the caller's arguments must still name it with --script.
  testing_support::writeFile(content.dir() / "script.txt", script);
  return testing_support::runCommand("timeout 120 " + std::string(YAMI_RUN_EXE) + " --content " +
                                     content.dir().string() + " " + arguments);
}

TEST(RunExecutable, APipeInThePlaceOfAFileIsRefusedNamingItAndNeverWaitedOn) {
  // BOOK, STORE and PREFERENCES stand for paths in a folder that does not exist until the case
  // runs; the loop fills them in.
  const struct {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    std::string arguments;
    int status;
    std::string message;  // what the output says, after the content folder's path
  } cases[] = {
      {"settings", [](const fs::path& dir) { makePipe(dir / "settings.json"); }, "", runner::kContentError,
       "/settings.json: is a named pipe"},
      {"settings through a link",
       [](const fs::path& dir) {
         makePipe(dir / "pipe");
         fs::remove(dir / "settings.json");
         // The relative target is resolved from the link's own folder, so it leads to the pipe
         // made above. The message must name the link, which is the path the runner was given.
         fs::create_symlink("pipe", dir / "settings.json");
       },
       "", runner::kContentError, "/settings.json: is a named pipe"},
      {"a scene's included file", [](const fs::path& dir) { makePipe(dir / "scenes/shared/stage.json"); }, "",
       runner::kContentError, "/scenes/shared/stage.json: is a named pipe"},
      {"book", [](const fs::path& dir) { makePipe(dir / "book.json"); }, "--book BOOK --route MTR --row 0",
       runner::kContentError, "/book.json: is a named pipe"},
      {"store", [](const fs::path& dir) { makePipe(dir / "progress.db"); }, "--store STORE",
       runner::kBadArguments, "/progress.db is not a regular file"},
      {"preferences", [](const fs::path& dir) { makePipe(dir / "preferences.json"); },
       "--preferences PREFERENCES", runner::kDone,
       "/preferences.json is a named pipe; it is left as it is, and the defaults are used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempContent content;
    content.scene("Start", R"({"objects": [{"include": "shared/stage.json"}]})");
    content.file("scenes/shared/stage.json", R"({"objects": [{"name": "Stage"}]})");
    c.make(content.dir());
    std::string arguments = c.arguments;
    // The search minds the case, so in "--store STORE" only the second word is replaced, giving
    // "--store" and the full path of progress.db.
    for (const auto& [word, file] : {std::pair{"BOOK", "book.json"}, std::pair{"STORE", "progress.db"},
                                     std::pair{"PREFERENCES", "preferences.json"}})
      if (auto at = arguments.find(word); at != std::string::npos)
        arguments.replace(at, std::string(word).size(), (content.dir() / file).string());
    const auto run = runOn(content, arguments + " --script " + (content.dir() / "script.txt").string(),
                           "frames 1\ndump\n");
    // `timeout` ends an overlong run with status 124, which no case expects.
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_THAT(run.out, HasSubstr(content.dir().string() + c.message));
    // Only the preferences case ends with kDone, and there the pipe must still be a pipe. In the
    // other cases the refused run must not have created a preferences file.
    EXPECT_EQ(fs::status(content.dir() / "preferences.json").type(),
              c.status == runner::kDone ? fs::file_type::fifo : fs::file_type::not_found);
  }
}

TEST(RunExecutable, TheScriptMayBeAPipe) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  const fs::path pipe = content.dir() / "script.pipe";
  makePipe(pipe);
  // Opening a pipe blocks until its other end is opened too, so the writer runs in the background
  // while the runner starts. The writer's own output goes to /dev/null, so it does not hold the
  // runner's output open. Both sides have a time limit in case the other never comes.
  const auto run = testing_support::runCommand(
      "(timeout 120 sh -c 'printf \"frames 2\\ndump\\n\" > " + pipe.string() + "' >/dev/null 2>&1 &); " +
      "timeout 120 " + YAMI_RUN_EXE + " --content " + content.dir().string() + " --script " + pipe.string());
  EXPECT_EQ(run.status, runner::kDone) << run.out;
  EXPECT_THAT(run.out, HasSubstr("\"scene\":\"Start\""));
}

}  // namespace
