// platform/sqlite_reading_tables.h — the tables of the pages read and of the place to come back to,
// in the progress store's file beside its kv table.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reading_store.h"
#include "platform/sqlite_checks.h"

struct sqlite3;

namespace platform::sqlite {

// Our tables besides kv, as PRAGMA table_info shows them; a file that holds them so laid out is still
// ours.
std::span<const TableLayout> readingTables();
// Creates whichever of them is missing; inside a write transaction.
bool createReadingTables(sqlite3* db, std::string& reason);

// Whether the file holds `page` (by its page mark, or by position among the old marks; a page asked by
// position only is read when anything was read at its row); Busy while
// another connection holds the lock. Only the rows asked for are looked at, however many the tables hold.
enum class PageLookup { Read, NotRead, Busy };
PageLookup lookUpPage(sqlite3* db, PageRef page);
// Every page the file holds; none when it holds no table yet or is locked.
std::vector<PageRef> allReadPages(sqlite3* db);

// The place to come back to as the file holds it: none when there is none; `busy` when the file could
// not be read for its lock; `damaged` says why rows that are not ours make it no place at all.
struct StoredResume {
  std::optional<ResumeValues> values;
  bool busy = false;
  std::string damaged;
};
StoredResume readResumePoint(sqlite3* db);

// Inside a write transaction: adds `pages`, and replaces the place to come back to when `resume` is
// given (its inner none clears it).
bool writeReading(sqlite3* db, const std::set<PageRef>& pages,
                  const std::optional<std::optional<ResumeValues>>& resume, std::string& reason);
// The saved games as the file holds them; `damaged` lists the slots whose rows are not ours (left out).
struct StoredGames {
  std::map<int, SavedGame> games;
  std::vector<int> damaged;
  bool busy = false;
};
StoredGames readSavedGames(sqlite3* db);
// Inside a write transaction: puts `game` in `slot`, or empties the slot when null.
bool writeSavedGame(sqlite3* db, int slot, const SavedGame* game, std::string& reason);

// Inside a write transaction: the tables go, with everything in them.
bool dropReading(sqlite3* db, std::string& reason);

}  // namespace platform::sqlite
