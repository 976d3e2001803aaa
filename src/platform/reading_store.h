// platform/reading_store.h — what the player's reading leaves beside the progress: the pages read, the
// place to come back to and the saved games. Kept in tables of their own, so that the progress keys
// never see it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A page by its sheet and row, and by what its row says (the story engine's page mark: its text with
// the rows beside it), so that its read mark follows the row when the book is edited. A mark of 0 is a
// page by position only, as every mark kept before there were page marks.
struct PageRef {
  int sheet = 0;
  int row = 0;
  std::uint64_t mark = 0;
  friend auto operator<=>(const PageRef&, const PageRef&) = default;
};

// Named values of a place in the story, as text; the reading layer says what they mean.
using ResumeValues = std::vector<std::pair<std::string, std::string>>;

// A save slot's number: the player's slots count from 1; the game fills these two itself.
inline constexpr int kAutoSaveSlot = 0;
inline constexpr int kQuickSaveSlot = -1;
// The player's slots are 1 to this.
inline constexpr int kPlayerSaveSlots = 60;

// A saved game: its place, kept as a resume point keeps it, and what its slot shows.
struct SavedGame {
  ResumeValues values;
  std::int64_t savedAt = 0;           // seconds since 1970, UTC
  std::string words;                  // the page's first words, UTF-8
  std::vector<std::uint8_t> picture;  // a PNG of the page, at most 320×180; empty: none
  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// Changes are visible at once and durable once flush() has returned true; a failed flush keeps them
// for the next. The progress store's deleteAll() empties these tables too.
class ReadingStore {
 public:
  virtual ~ReadingStore() = default;

  // Read: a mark of the same sheet with the same page mark, wherever its row stood, or a mark by
  // position only at the page's row. A rewritten row has another page mark, so it counts as unread. A
  // page asked by position only is read when anything was read at its row.
  virtual bool isRead(PageRef page) const = 0;
  virtual void markRead(PageRef page) = 0;
  // Every page marked read, in order; for carrying them to another device.
  virtual std::vector<PageRef> readPages() const = 0;

  // None when there is nothing to come back to.
  virtual std::optional<ResumeValues> resumePoint() const = 0;
  virtual void setResumePoint(ResumeValues values) = 0;
  virtual void clearResumePoint() = 0;

  virtual bool flush() = 0;

  // Every slot that holds a game, by its number.
  virtual std::map<int, SavedGame> savedGames() const = 0;
  // Durable once they return true: a game is written whole with its picture, in one transaction; false
  // leaves the slot as it was.
  virtual bool writeSavedGame(int slot, const SavedGame& game) = 0;
  virtual bool deleteSavedGame(int slot) = 0;
};

}  // namespace platform
