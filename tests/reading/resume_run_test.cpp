// A day closed by SIGTERM in the middle is offered again on the next start, and comes back as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <string>

#include "support/fixture_book.h"
#include "support/live_process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// yamitsubaki-run on pipes: the test writes its script and reads its dumps as it goes.
class LiveRun {
 public:
  explicit LiveRun(const std::string& arguments) : process_(std::string(YAMI_RUN_EXE) + " " + arguments) {}

  // Sends the lines and reads the dump the last of them printed.
  json dump(const std::string& lines) {
    process_.write(lines + "dump\n");
    return json::parse(process_.readLine(), nullptr, false);
  }
  int terminate() { return process_.end(SIGTERM); }

 private:
  testing_support::LiveProcess process_;
};

TEST(ResumeRun, ADayEndedBySigtermComesBackOnTheTitleAsItWasAndNotOnceTheDayIsLeft) {
  testing_support::TempDir dir;
  testing_support::FixtureBook book;
  book.row(1, 40, {{"MainText", "始まりの文"}, {"BGM", 3}});
  book.row(1, 41, {{"MainText", "続きの文"}, {"Haikei1", "bg05"}, {"Kyara1", 11}});
  const auto bookFile = book.write(dir.path());
  const std::string args =
      "--book " + bookFile.string() + " --store " + (dir.path() / "progress.db").string() + " --start Title";

  json before;
  {
    LiveRun run(args);
    run.dump("frames 2\n");
    before = run.dump(
        "set Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\nkey space\nkey space\nframes 60\n");
    ASSERT_EQ(before["state"]["Main.I"], 41) << before.dump();
    ASSERT_EQ(before["bgm"]["instance"], "BGM03");  // started by row 40, still playing on row 41
    const int status = run.terminate();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  }
  {
    LiveRun run(args);
    json title = run.dump("frames 2\n");
    ASSERT_NE(title["on"].dump().find("\"Tsuzuki\""), std::string::npos) << title["on"].dump();
    json after = run.dump("press Reading.Tsuzuki\nframes 61\n");
    EXPECT_EQ(after["scene"], before["scene"]);
    EXPECT_EQ(after["state"], before["state"]);
    EXPECT_EQ(after["on"], before["on"]);
    EXPECT_EQ(after["texts"], before["texts"]);
    EXPECT_EQ(after["bgm"]["instance"], before["bgm"]["instance"]);
    // Leaving the day for the title ends it.
    run.dump("call BTN.TitleBack\nframes 2\n");
    EXPECT_EQ(WEXITSTATUS(run.terminate()), 128 + SIGTERM);
  }
  LiveRun run(args);
  json title = run.dump("frames 2\n");
  EXPECT_EQ(title["on"].dump().find("\"Tsuzuki\""), std::string::npos) << title["on"].dump();
}

// The voice setting belongs to the run: voices switched off on the day left are on again when it comes
// back after a restart, as on every start.
TEST(ResumeRun, EveryStartBeginsWithVoicesOnAndTheDayComesBackWithThem) {
  testing_support::TempDir dir;
  testing_support::FixtureBook book;
  book.row(1, 40, {{"MainText", "始まりの文"}});
  book.row(1, 41, {{"MainText", "続きの文"}});
  const auto bookFile = book.write(dir.path());
  const std::string args =
      "--book " + bookFile.string() + " --store " + (dir.path() / "progress.db").string() + " --start Title";
  {
    LiveRun run(args);
    run.dump("frames 2\n");
    json left = run.dump(
        "set Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\ncall BTN.VoiceOffGo\nkey space\n"
        "key space\nframes 2\n");
    ASSERT_EQ(left["state"]["Main.I"], 41) << left.dump();
    ASSERT_EQ(left["state"]["Main.VoiceF"], false);
    EXPECT_EQ(WEXITSTATUS(run.terminate()), 128 + SIGTERM);
  }
  LiveRun run(args);
  json title = run.dump("frames 2\n");
  EXPECT_EQ(title["state"]["Main.VoiceF"], true);
  json back = run.dump("press Reading.Tsuzuki\nframes 2\n");
  EXPECT_EQ(back["state"]["Main.I"], 41) << back.dump();
  EXPECT_EQ(back["state"]["Main.VoiceF"], true);
  EXPECT_EQ(WEXITSTATUS(run.terminate()), 128 + SIGTERM);
}

}  // namespace
