// A saved game written whole or not at all: the writer is killed with SIGKILL at each point of a save,
// and every slot is then found as it was or as saved, never damaged. SQLite's own trace of the
// statements tells the child where it stands, so the game's code runs as it always does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/headless/recording_log.h"
#include "platform/sqlite_store.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

enum class Expect { AsItWas, AsSaved };

struct KillPoint {
  const char* name;
  unsigned traced;        // SQLITE_TRACE_STMT: as the statement starts; SQLITE_TRACE_PROFILE: once it is done
  const char* statement;  // the start of its SQL; null: once writeSavedGame has returned
  bool inTransaction;     // a journal is left beside the file
  Expect slot;
};

const KillPoint kPoints[] = {
    {"BeforeItBegins", SQLITE_TRACE_STMT, "BEGIN", false, Expect::AsItWas},
    {"AfterThePicture", SQLITE_TRACE_PROFILE, "INSERT INTO saves", true, Expect::AsItWas},
    {"BeforeTheCommit", SQLITE_TRACE_STMT, "COMMIT", true, Expect::AsItWas},
    {"AfterTheCommit", 0, nullptr, false, Expect::AsSaved},
};

SavedGame gameNumbered(int n, std::size_t pictureBytes) {
  SavedGame game{{{"Main.I", std::to_string(80 + n)}, {"Main.RootInt", "1"}},
                 1767225600 + n,
                 "「" + std::to_string(n) + "」",
                 std::vector<std::uint8_t>(pictureBytes)};
  for (std::size_t i = 0; i < pictureBytes; ++i) game.picture[i] = static_cast<std::uint8_t>(i * 31 + n);
  return game;
}

// Larger than the page cache the child is given: its pages reach the file before the commit.
const SavedGame kBefore = gameNumbered(1, 40000);
const SavedGame kOther = gameNumbered(2, 30000);
const SavedGame kSaved = gameNumbered(3, 200000);

// The child's own: where it stops, and whom it tells.
const KillPoint* stopAt = nullptr;
int tell = -1;
bool armed = false;  // once the store is open: only the save is watched

[[noreturn]] void stopHere() {
  if (write(tell, "s", 1) != 1) _exit(4);
  for (;;) pause();
}

int traced(unsigned type, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (armed && stopAt->statement != nullptr && type == stopAt->traced && sql != nullptr &&
      std::strncmp(sql, stopAt->statement, std::strlen(stopAt->statement)) == 0)
    stopHere();
  return 0;
}

int watch(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  sqlite3_exec(db, "PRAGMA cache_size = 10", nullptr, nullptr, nullptr);
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, traced, nullptr);
  return SQLITE_OK;
}

[[noreturn]] void saveAndStop(const std::filesystem::path& file) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
  headless::RecordingLog log;
  auto store = SqliteStore::open(file, log);
  armed = true;
  if (!store->writeSavedGame(1, kSaved)) _exit(3);
  stopHere();
}

class SavedGameKill : public ::testing::TestWithParam<KillPoint> {};

TEST_P(SavedGameKill, LeavesEverySlotAsItWasOrAsSaved) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "progress.db";
  {
    headless::RecordingLog log;
    auto store = SqliteStore::open(file, log);
    store->setInt("MTRDay", 2);
    ASSERT_TRUE(store->save());
    store->markRead({1, 40});
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->writeSavedGame(1, kBefore));
    ASSERT_TRUE(store->writeSavedGame(2, kOther));
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    close(ready[0]);
    stopAt = &GetParam();
    tell = ready[1];
    saveAndStop(file);
  }
  close(ready[1]);
  pollfd waiting{ready[0], POLLIN, 0};
  char byte = 0;
  const bool there = poll(&waiting, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(there) << "the child never reached the point, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  std::filesystem::path journal = file;
  journal += "-journal";
  EXPECT_EQ(std::filesystem::exists(journal), GetParam().inTransaction);

  headless::RecordingLog log;
  auto store = SqliteStore::open(file, log);
  const auto games = store->savedGames();
  EXPECT_THAT(log.lines(), testing::IsEmpty());
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games.at(1), GetParam().slot == Expect::AsSaved ? kSaved : kBefore);
  EXPECT_EQ(games.at(2), kOther);
  EXPECT_TRUE(store->isRead({1, 40}));
  EXPECT_EQ(store->getInt("MTRDay", 0), 2);
  for (const auto& item : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(item.path().filename().string(), testing::Not(testing::HasSubstr("corrupt")));
}

INSTANTIATE_TEST_SUITE_P(Points, SavedGameKill, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
