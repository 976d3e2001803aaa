// Importing saves adds to the player's store and takes nothing away.
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_store.h"
#include "platform/saves_merge.h"
#include "support/param_names.h"

namespace platform {
namespace {

// Runs importSaves on in-memory stores and compares the whole slot map, not just the slot in
// dispute. Each row of the table gives the store before, the games in the file, the store after
// and the count of games lost, and one parameterized test plays them all. A last test covers read
// pages, the resume point and progress. Games built here differ by savedAt, which decides the
// newer of two, and by their words, so a game that lands in the wrong slot shows up.
SavedGame gameAt(std::int64_t savedAt, std::string words) {
  return {{{"Main.I", std::to_string(savedAt % 1000)}}, savedAt, std::move(words), {1, 2, 3}};
}

struct MergeCase {
  const char* name;
  std::map<int, SavedGame> here;
  std::map<int, SavedGame> file;
  std::map<int, SavedGame> after;
  int lost;
};

// Slot 0 lies outside the loop, so passing 0 fills every player slot. Slot n holds a game saved at
// 100 + n, which is why slot 5 holds 105 and "here 5".
std::map<int, SavedGame> allSlotsTakenBut(int slot) {
  std::map<int, SavedGame> games;
  for (int n = 1; n <= kPlayerSaveSlots; ++n)
    if (n != slot) games[n] = gameAt(100 + n, "here " + std::to_string(n));
  return games;
}

// Takes the map by value, so the caller's map stays as it was and calls can be nested to set
// several slots.
std::map<int, SavedGame> with(std::map<int, SavedGame> games, int slot, SavedGame game) {
  games[slot] = std::move(game);
  return games;
}

// In the full-store row the file's game of 900 takes slot 5, and the 105 it pushes out has nowhere
// to go, so one is lost. With slot 60 free the same 105 moves there and none is lost.
const MergeCase kMerges[] = {
    {"IntoFreeSlots",
     {{1, gameAt(10, "a")}},
     {{2, gameAt(20, "b")}, {kAutoSaveSlot, gameAt(30, "auto")}},
     {{1, gameAt(10, "a")}, {2, gameAt(20, "b")}, {kAutoSaveSlot, gameAt(30, "auto")}},
     0},
    {"NewerInTheFileTakesTheSlotAndTheOlderMoves",
     {{1, gameAt(10, "old")}},
     {{1, gameAt(20, "new")}},
     {{1, gameAt(20, "new")}, {2, gameAt(10, "old")}},
     0},
    {"NewerHereStaysAndTheFilesMoves",
     {{1, gameAt(20, "new")}},
     {{1, gameAt(10, "old")}},
     {{1, gameAt(20, "new")}, {2, gameAt(10, "old")}},
     0},
    {"TheSameGameIsKeptOnce", {{1, gameAt(10, "a")}}, {{1, gameAt(10, "a")}}, {{1, gameAt(10, "a")}}, 0},
    {"AQuickSaveOfBothSidesKeepsTheOlderInAPlayersSlot",
     {{kQuickSaveSlot, gameAt(10, "old")}},
     {{kQuickSaveSlot, gameAt(20, "new")}},
     {{kQuickSaveSlot, gameAt(20, "new")}, {1, gameAt(10, "old")}},
     0},
    {"AFreeSlotTheFileFillsIsNotGivenToAnOlderGame",
     {{1, gameAt(10, "old")}},
     {{1, gameAt(20, "new")}, {2, gameAt(30, "b")}},
     {{1, gameAt(20, "new")}, {2, gameAt(30, "b")}, {3, gameAt(10, "old")}},
     0},
    {"WithNoFreeSlotTheNewerStays",
     allSlotsTakenBut(0),
     {{5, gameAt(900, "newest")}},
     with(allSlotsTakenBut(0), 5, gameAt(900, "newest")),
     1},
    {"TheLastFreeSlotTakesTheOlder",
     allSlotsTakenBut(60),
     {{5, gameAt(900, "newest")}},
     with(with(allSlotsTakenBut(60), 5, gameAt(900, "newest")), 60, gameAt(105, "here 5")),
     0},
};

class SavesMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SavesMerge, KeepsTheNewerInItsSlotAndLosesNoGameThereIsRoomFor) {
  MemoryStore store;
  for (const auto& [slot, game] : GetParam().here) store.writeSavedGame(slot, game);
  SavesContent content;
  content.games = GetParam().file;
  MergeReport report;
  ASSERT_FALSE(importSaves(content, store, report));
  EXPECT_EQ(store.savedGames(), GetParam().after);
  EXPECT_EQ(report.lost, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Slots, SavesMerge, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavesImport, JoinsThePagesReadTakesThePlaceOnlyIntoAStoreWithoutOneAndNeverWritesProgress) {
  SavesContent content;
  content.readPages = {{1, 40}, {1, 41}};
  content.resume = ResumeValues{{"Main.I", "41"}};
  // in_place_type names int outright as the kind of value stored.
  content.progress = {{"MTRDay", StoredValue(std::in_place_type<int>, 4)}};

  MemoryStore fresh;
  fresh.markRead({2, 5});
  MergeReport report;
  ASSERT_FALSE(importSaves(content, fresh, report));
  // The store's own page {2, 5} stays and the file's two join it in page order, so pagesAdded is
  // 2, not 3.
  EXPECT_EQ(fresh.readPages(), (std::vector<PageRef>{{1, 40}, {1, 41}, {2, 5}}));
  EXPECT_EQ(fresh.resumePoint(), content.resume);
  EXPECT_TRUE(report.resumeTaken);
  EXPECT_EQ(report.pagesAdded, 2);
  EXPECT_TRUE(fresh.entries().empty());

  // This store already has a resume point and a day of its own. Both must outlast the import: "7"
  // is not replaced by "41", nor 1 by 4.
  MemoryStore played;
  played.setResumePoint({{"Main.I", "7"}});
  played.setInt("MTRDay", 1);
  MergeReport second;
  ASSERT_FALSE(importSaves(content, played, second));
  EXPECT_EQ(played.resumePoint(), (ResumeValues{{"Main.I", "7"}}));
  EXPECT_FALSE(second.resumeTaken);
  EXPECT_EQ(played.getInt("MTRDay", 0), 1);
}

}  // namespace
}  // namespace platform
