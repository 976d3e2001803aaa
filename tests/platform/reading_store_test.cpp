// The pages read and the place to come back to, beside the progress in the same store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Checks that pages read, the resume point and saved games share a store with the progress keys
// without mixing with them, and that deleteAll removes them too. The SQLite tests write through
// one store, let its scope end, then open the same file again, so the values must come from disk.
// The in-memory store gets its deleteAll checks within a single object. Both kinds use one set of
// resume values, and the SQLite stores' log lines are dropped.
class QuietLog final : public Log {
 private:
  void writeLine(std::string_view) override {}
};

const ResumeValues kPlace = {{"Main.I", "41"}, {"Main.RootInt", "1"}, {"music", "BGM03"}};

TEST(SqliteReadingTables, AreKeptAcrossRunsOutsideTheProgressKeysAndGoWithDeleteAll) {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "progress.db";
  {
    auto store = SqliteStore::open(file, log);
    store->setInt("MTRDay", 2);
    ASSERT_TRUE(store->save());
    store->markRead({1, 40});
    store->markRead({1, 41});
    store->setResumePoint(kPlace);
    EXPECT_TRUE(store->isRead({1, 40}));  // seen at once, before it is durable
    // The save above came before the marks and the resume point, so they need this flush to be in
    // the file before the scope ends.
    ASSERT_TRUE(store->flush());
  }
  {
    auto store = SqliteStore::open(file, log);  // a file with the reading tables is still ours
    EXPECT_TRUE(store->isRead({1, 41}));
    EXPECT_FALSE(store->isRead({1, 42}));
    EXPECT_FALSE(store->isRead({2, 40}));
    EXPECT_EQ(store->resumePoint(), kPlace);
    ASSERT_EQ(store->entries().size(), 1u);  // the progress keys hold only what progress wrote
    EXPECT_EQ(store->entries()[0].key, "MTRDay");

    store->clearResumePoint();
    ASSERT_TRUE(store->flush());
  }
  {
    auto store = SqliteStore::open(file, log);
    EXPECT_FALSE(store->resumePoint());
    EXPECT_TRUE(store->isRead({1, 40}));
    // Set again because the run before cleared it; otherwise the check after deleteAll would pass
    // with nothing to delete.
    store->setResumePoint(kPlace);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->deleteAll());
    EXPECT_FALSE(store->isRead({1, 40}));
    EXPECT_FALSE(store->resumePoint());
  }
  // No flush was called after deleteAll, so the deletion has to reach the file without one.
  auto store = SqliteStore::open(file, log);
  EXPECT_FALSE(store->isRead({1, 40}));
  EXPECT_FALSE(store->isRead({1, 41}));
  EXPECT_FALSE(store->resumePoint());
  EXPECT_TRUE(store->entries().empty());
}

TEST(MemoryReadingTables, GoWithDeleteAll) {
  MemoryStore store;
  store.markRead({3, 7});
  store.setResumePoint(kPlace);
  ASSERT_TRUE(store.deleteAll());
  EXPECT_FALSE(store.isRead({3, 7}));
  EXPECT_FALSE(store.resumePoint());
}

TEST(SavedGames, AreKeptWholeAcrossRunsOutsideTheProgressKeysAndGoWithDeleteAll) {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "progress.db";
  const SavedGame game{kPlace, 1798934400, "「おはよう」", {0x89, 'P', 'N', 'G'}};
  {
    auto store = SqliteStore::open(file, log);
    ASSERT_TRUE(store->writeSavedGame(3, game));
    ASSERT_TRUE(store->writeSavedGame(kQuickSaveSlot, game));
    // Replaces the whole game in the slot: the time becomes 5 and the old four-byte picture must
    // not linger, and the file ends with two games, not three.
    ASSERT_TRUE(store->writeSavedGame(kQuickSaveSlot, SavedGame{kPlace, 5, "", {}}));  // overwritten
  }
  auto store = SqliteStore::open(file, log);
  const auto games = store->savedGames();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games.at(3), game);
  EXPECT_EQ(games.at(kQuickSaveSlot).savedAt, 5);
  EXPECT_TRUE(games.at(kQuickSaveSlot).picture.empty());
  EXPECT_TRUE(store->entries().empty());
  ASSERT_TRUE(store->deleteSavedGame(3));
  EXPECT_EQ(store->savedGames().count(3), 0u);
  ASSERT_TRUE(store->deleteAll());
  EXPECT_TRUE(store->savedGames().empty());

  MemoryStore memory;
  ASSERT_TRUE(memory.writeSavedGame(1, game));
  EXPECT_EQ(memory.savedGames().at(1), game);
  ASSERT_TRUE(memory.deleteAll());
  EXPECT_TRUE(memory.savedGames().empty());
}

TEST(SqliteReadingTables, ListThePagesReadBothWrittenAndStillPending) {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "progress.db";
  {
    auto store = SqliteStore::open(file, log);
    store->markRead({2, 7});
    store->markRead({1, 40});
    ASSERT_TRUE(store->flush());
  }
  auto store = SqliteStore::open(file, log);
  store->markRead({1, 39});  // not flushed yet
  // Already in the file from the first run, so the list must merge it with the written one. The
  // result has three pages, not four, ordered by first number and then second, though {2, 7} was
  // marked first.
  store->markRead({1, 40});
  EXPECT_EQ(store->readPages(), (std::vector<PageRef>{{1, 39}, {1, 40}, {2, 7}}));
}

}  // namespace
}  // namespace platform
