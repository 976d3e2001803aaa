// platform/saves_merge.h — what importing a saves file does to the player's store: it adds and never
// takes away. A slot held on both sides keeps the newer game, and the older one moves to the first free
// slot of the player's; the pages read are joined; the place to come back to is taken only when the
// store has none. The progress values are never written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reading_store.h"
#include "platform/saves_file.h"

namespace platform {

struct MergeReport {
  int added = 0;     // games put in a slot that was free
  int replaced = 0;  // slots where the file's game was newer: the store's older game moved, when it could
  int moved = 0;     // older games kept in a free slot of the player's
  int kept = 0;      // slots where the store's game was newer, or the same game
  int lost = 0;      // older games with no free slot left for them
  int pagesAdded = 0;
  bool resumeTaken = false;
  std::optional<std::string> preferencesTaken;  // set by whoever keeps the preferences
};

// The slots to write, by number, to merge `incoming` into `existing` as above.
std::map<int, SavedGame> mergedSlots(const std::map<int, SavedGame>& existing,
                                     const std::map<int, SavedGame>& incoming, MergeReport& report);

// Merges into `store`, the free slots written first, so that a game leaves its slot only once it has
// another; the reason when a write failed (what was written stays, each game whole).
std::optional<std::string> importSaves(const SavesContent& content, ReadingStore& store, MergeReport& report);

// The store's side of a saves file: everything but the preferences, which the reading layer keeps.
SavesContent exportedSaves(const ReadingStore& reading, const std::vector<StoredEntry>& progress);

// A line for the player: "3 slots added, 1 kept (newer here), 120 pages read added".
std::string describe(const MergeReport& report);

}  // namespace platform
