// A saved game written whole or not at all: the writer is killed with SIGKILL at each point of a save,
// and every slot is then found as it was or as saved, never damaged. SQLite's own trace of the
// statements, and a file-system shim that sees each page written, tell the child where it stands, so
// the game's code runs as it always does.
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
  bool intoTheFile = false;  // at the statement, go on to the first page it writes into the database
};

const KillPoint kPoints[] = {
    {"BeforeItBegins", SQLITE_TRACE_STMT, "BEGIN", false, Expect::AsItWas},
    {"AfterThePicture", SQLITE_TRACE_PROFILE, "INSERT INTO saves", true, Expect::AsItWas},
    {"BeforeTheCommit", SQLITE_TRACE_STMT, "COMMIT", true, Expect::AsItWas},
    {"WhileTheCommitWritesTheFile", SQLITE_TRACE_STMT, "COMMIT", true, Expect::AsItWas, true},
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
bool armed = false;       // once the store is open: only the save is watched
bool committing = false;  // the next page written into the database is the point

[[noreturn]] void stopHere() {
  if (write(tell, "s", 1) != 1) _exit(4);
  for (;;) pause();
}

int traced(unsigned type, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (armed && stopAt->statement != nullptr && type == stopAt->traced && sql != nullptr &&
      std::strncmp(sql, stopAt->statement, std::strlen(stopAt->statement)) == 0) {
    if (!stopAt->intoTheFile) stopHere();
    committing = true;
  }
  return 0;
}

// The system's own files under a shim that sees each page written into the database: SQLite's file
// follows the shim's in the same block.
struct WatchedFile {
  sqlite3_file base;
  bool database;  // the database, not its journal
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
WatchedFile* watched(sqlite3_file* file) {
  return reinterpret_cast<WatchedFile*>(file);
}
const sqlite3_io_methods& realMethods(sqlite3_file* file) {
  return *watched(file)->real()->pMethods;
}

const sqlite3_io_methods kWatchedMethods = {
    1,
    [](sqlite3_file* f) { return realMethods(f).xClose(watched(f)->real()); },
    [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
      return realMethods(f).xRead(watched(f)->real(), to, n, at);
    },
    [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
      const int rc = realMethods(f).xWrite(watched(f)->real(), from, n, at);
      if (committing && watched(f)->database) stopHere();  // one page of the new game is in the file
      return rc;
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return realMethods(f).xTruncate(watched(f)->real(), size); },
    [](sqlite3_file* f, int flags) { return realMethods(f).xSync(watched(f)->real(), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return realMethods(f).xFileSize(watched(f)->real(), size); },
    [](sqlite3_file* f, int lock) { return realMethods(f).xLock(watched(f)->real(), lock); },
    [](sqlite3_file* f, int lock) { return realMethods(f).xUnlock(watched(f)->real(), lock); },
    [](sqlite3_file* f, int* out) { return realMethods(f).xCheckReservedLock(watched(f)->real(), out); },
    [](sqlite3_file* f, int op, void* arg) {
      return realMethods(f).xFileControl(watched(f)->real(), op, arg);
    },
    [](sqlite3_file* f) { return realMethods(f).xSectorSize(watched(f)->real()); },
    [](sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(watched(f)->real()); },
    // Version 1: no shared memory (a rollback journal needs none) and no memory mapping.
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs watchingVfs;

int openWatched(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  WatchedFile* shim = watched(file);
  shim->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  const int rc = systemVfs->xOpen(systemVfs, name, shim->real(), flags, outFlags);
  shim->base.pMethods = shim->real()->pMethods != nullptr ? &kWatchedMethods : nullptr;
  return rc;
}

void watchWrites() {
  systemVfs = sqlite3_vfs_find(nullptr);
  watchingVfs = *systemVfs;
  watchingVfs.pNext = nullptr;
  watchingVfs.zName = "watched-writes";
  watchingVfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + systemVfs->szOsFile;
  watchingVfs.xOpen = openWatched;
  sqlite3_vfs_register(&watchingVfs, 1);
}

int watch(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  sqlite3_exec(db, "PRAGMA cache_size = 10", nullptr, nullptr, nullptr);
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, traced, nullptr);
  return SQLITE_OK;
}

[[noreturn]] void saveAndStop(const std::filesystem::path& file) {
  watchWrites();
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
