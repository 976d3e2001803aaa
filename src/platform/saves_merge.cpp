/*
 * Merges an imported set of saves into the player's store. mergedSlots() only plans: it compares
 * both sides and returns the slots to change, counting its decisions in the report. importSaves()
 * carries the plan out, then adds pages and the resume point and flushes the store.
 */
#include "platform/saves_merge.h"

#include <set>
#include <utility>

namespace platform {
namespace {

// The slots from 1 to kPlayerSaveSlots that neither side uses, given out lowest first and each
// only once. With 1 and 2 here and 2 and 3 in the file, the first candidate is 4.
class FreeSlots {
 public:
  FreeSlots(const std::map<int, SavedGame>& existing, const std::map<int, SavedGame>& incoming) {
    for (int slot = 1; slot <= kPlayerSaveSlots; ++slot)
      if (!existing.contains(slot) && !incoming.contains(slot)) free_.insert(slot);
  }
  std::optional<int> take() {
    if (free_.empty()) return std::nullopt;
    const int slot = *free_.begin();
    free_.erase(free_.begin());
    return slot;
  }

 private:
  std::set<int> free_;
};

}  // namespace

std::map<int, SavedGame> mergedSlots(const std::map<int, SavedGame>& existing,
                                     const std::map<int, SavedGame>& incoming, MergeReport& report) {
  std::map<int, SavedGame> writes;
  // Slots neither side holds; a slot the file fills stays the file's game's, even when empty here.
  FreeSlots free(existing, incoming);
  const auto keepOlder = [&](const SavedGame& older) {
    const std::optional<int> slot = free.take();
    if (!slot) {
      ++report.lost;
      return;
    }
    // This cannot overwrite a planned write, as the free slots exclude those of the file.
    writes[*slot] = older;
    ++report.moved;
  };
  for (const auto& [slot, game] : incoming) {
    const auto here = existing.find(slot);
    if (here == existing.end()) {
      writes[slot] = game;
      ++report.added;
    } else if (here->second == game) {
      // Equal games need neither a write nor a second copy.
      ++report.kept;
    } else if (game.savedAt > here->second.savedAt) {
      writes[slot] = game;
      ++report.replaced;
      keepOlder(here->second);
    } else {
      // Equal times with different content land here too: the store's game stays and the file's is
      // moved.
      ++report.kept;
      keepOlder(game);
    }
  }
  return writes;
}

std::optional<std::string> importSaves(const SavesContent& content, ReadingStore& store,
                                       MergeReport& report) {
  // This snapshot is taken before any write and decides both passes, so a slot filled in the first
  // is not written again in the second.
  const std::map<int, SavedGame> existing = store.savedGames();
  const std::map<int, SavedGame> writes = mergedSlots(existing, content.games, report);
  // The true pass skips slots that held a game, the false pass those that did not. A failed write
  // returns at once, before pages and resume point, while the report already counts the whole
  // plan.
  for (const bool intoFree : {true, false}) {
    for (const auto& [slot, game] : writes) {
      if (existing.contains(slot) == intoFree) continue;
      if (!store.writeSavedGame(slot, game))
        return "slot " + std::to_string(slot) + " could not be written (the log says why)";
    }
  }
  for (const PageRef& page : content.readPages) {
    if (store.isRead(page)) continue;
    store.markRead(page);
    ++report.pagesAdded;
  }
  if (content.resume && !store.resumePoint()) {
    store.setResumePoint(*content.resume);
    report.resumeTaken = true;
  }
  if (!store.flush()) return "the pages read could not be written (the log says why)";
  return std::nullopt;
}

SavesContent exportedSaves(const ReadingStore& reading, const std::vector<StoredEntry>& progress) {
  SavesContent content;
  content.games = reading.savedGames();
  content.readPages = reading.readPages();
  content.resume = reading.resumePoint();
  content.progress = progress;
  return content;
}

// Zero counts are left out, except games taken and pages: 2 added, 1 replaced and 5 pages give "3
// saved games taken, 5 pages read added".
std::string describe(const MergeReport& report) {
  std::string line = std::to_string(report.added + report.replaced) + " saved games taken";
  if (report.kept > 0) line += ", " + std::to_string(report.kept) + " kept as they were here";
  if (report.moved > 0) line += ", " + std::to_string(report.moved) + " older ones moved to free slots";
  if (report.lost > 0)
    line += ", " + std::to_string(report.lost) + " older ones left out for want of a free slot";
  line += ", " + std::to_string(report.pagesAdded) + " pages read added";
  if (report.resumeTaken) line += ", the place to come back to taken";
  if (report.preferencesTaken) line += ", " + *report.preferencesTaken;
  return line;
}

}  // namespace platform
