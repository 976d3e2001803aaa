/*
 * Keeps the reader's progress in five tables: the pages read, the point to resume from, and the
 * saved games. The writers first make the tables that are absent and report failure as false with
 * a reason; they start no transaction, so a caller that wants all or nothing has to open one
 * around them and roll back on false. The readers make nothing: a table that is not there reads as
 * nothing stored, while lookUpPage, readResumePoint and readSavedGames report a held lock as busy,
 * so that the caller can ask again.
 */
#include "platform/sqlite_reading_tables.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <memory>

namespace platform::sqlite {
namespace {

constexpr std::array<Column, 2> kReadPagesColumns = {{
    {"sheet", "INTEGER", true, 1},
    {"row", "INTEGER", true, 2},
}};
// Marks that know their row's page mark, so they follow it; the row is where it stood when read.
constexpr std::array<Column, 3> kReadMarksColumns = {{
    {"sheet", "INTEGER", true, 1},
    {"mark", "INTEGER", true, 2},
    {"row", "INTEGER", true, 0},
}};
constexpr std::array<Column, 2> kResumeColumns = {{
    {"name", "TEXT", false, 1},
    {"value", "TEXT", true, 0},
}};

// INTEGER PRIMARY KEY without NOT NULL is reported as nullable, hence false for slot here and true
// in save_values, where NOT NULL is written out.
constexpr std::array<Column, 4> kSavesColumns = {{
    {"slot", "INTEGER", false, 1},
    {"saved_at", "INTEGER", true, 0},
    {"words", "TEXT", true, 0},
    {"picture", "BLOB", true, 0},
}};
constexpr std::array<Column, 3> kSaveValuesColumns = {{
    {"slot", "INTEGER", true, 1},
    {"name", "TEXT", true, 2},
    {"value", "TEXT", true, 0},
}};

// read_pages holds the marks by position only, from before there were page marks: they stay where they
// are. Every new mark goes to read_marks.
constexpr std::array<TableLayout, 5> kTables = {{
    {"read_pages",
     "CREATE TABLE IF NOT EXISTS read_pages(sheet INTEGER NOT NULL, row INTEGER NOT NULL, "
     "PRIMARY KEY(sheet, row)) WITHOUT ROWID",
     kReadPagesColumns},
    {"read_marks",
     "CREATE TABLE IF NOT EXISTS read_marks(sheet INTEGER NOT NULL, mark INTEGER NOT NULL, "
     "row INTEGER NOT NULL, PRIMARY KEY(sheet, mark)) WITHOUT ROWID",
     kReadMarksColumns},
    {"resume", "CREATE TABLE IF NOT EXISTS resume(name TEXT PRIMARY KEY, value TEXT NOT NULL)",
     kResumeColumns},
    {"saves",
     "CREATE TABLE IF NOT EXISTS saves(slot INTEGER PRIMARY KEY, saved_at INTEGER NOT NULL, "
     "words TEXT NOT NULL, picture BLOB NOT NULL)",
     kSavesColumns},
    {"save_values",
     "CREATE TABLE IF NOT EXISTS save_values(slot INTEGER NOT NULL, name TEXT NOT NULL, "
     "value TEXT NOT NULL, PRIMARY KEY(slot, name)) WITHOUT ROWID",
     kSaveValuesColumns},
}};

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement prepare(sqlite3* db, const char* sql) {
  // A failure gives null and leaves its cause on the connection: ask busy or sqlite3_errmsg before
  // another call replaces it.
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

std::string text(sqlite3_stmt* statement, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

bool busy(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool exec(sqlite3* db, const char* sql, std::string& reason) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  reason = sqlite3_errmsg(db);
  return false;
}

}  // namespace

std::span<const TableLayout> readingTables() {
  return kTables;
}

bool createReadingTables(sqlite3* db, std::string& reason) {
  // A failure leaves the tables made before it in place unless the caller rolls back. A table that
  // exists is left as it is, whatever its layout.
  for (const TableLayout& table : kTables)
    if (!exec(db, table.create, reason)) return false;
  return true;
}

namespace {

// One row of `sql` with the sheet and the second number bound.
PageLookup lookUp(sqlite3* db, const char* sql, int sheet, sqlite3_int64 second) {
  Statement row = prepare(db, sql);
  // A file without the table yet fails to prepare: nothing read so far.
  if (!row) return busy(db) ? PageLookup::Busy : PageLookup::NotRead;
  sqlite3_bind_int(row.get(), 1, sheet);
  sqlite3_bind_int64(row.get(), 2, second);
  const int rc = sqlite3_step(row.get());
  if (rc == SQLITE_ROW) return PageLookup::Read;
  // The connection is asked only after a failed step: SQLITE_DONE just means that no row matched.
  // A failure other than a lock counts as not read.
  return rc != SQLITE_DONE && busy(db) ? PageLookup::Busy : PageLookup::NotRead;
}

// SQLite's integers are signed: the mark's bits as they are.
sqlite3_int64 storedMark(std::uint64_t mark) {
  // A mark with all 64 bits set is stored as -1. Writing and looking up both go through here, so
  // equality holds; the order of the stored numbers means nothing.
  return static_cast<sqlite3_int64>(mark);
}

}  // namespace

PageLookup lookUpPage(sqlite3* db, PageRef page) {
  // Mark 0 means the page has none. A marked page is first sought by its mark, which finds it
  // wherever its row has moved: read as mark 7 at row 10, it is still found when asked for at row
  // 12.
  if (page.mark != 0) {
    const PageLookup byMark = lookUp(db, "SELECT 1 FROM read_marks WHERE sheet = ?1 AND mark = ?2",
                                     page.sheet, storedMark(page.mark));
    if (byMark != PageLookup::NotRead) return byMark;
  }
  const PageLookup byRow =
      lookUp(db, "SELECT 1 FROM read_pages WHERE sheet = ?1 AND row = ?2", page.sheet, page.row);
  // A marked page stops here. read_marks may hold its row under another mark, and a different page
  // that once stood at row 10 says nothing about the one there now.
  if (byRow != PageLookup::NotRead || page.mark != 0) return byRow;
  // Asked by position only: whatever was read there.
  return lookUp(db, "SELECT 1 FROM read_marks WHERE sheet = ?1 AND row = ?2", page.sheet, page.row);
}

// Both tables, each page once; a page's mark stays behind, as the saves file keeps pages by position.
std::vector<PageRef> allReadPages(sqlite3* db) {
  std::vector<PageRef> pages;
  // UNION, unlike UNION ALL, drops repeats: a page that both tables hold at sheet 3, row 10 comes
  // out once, as do two marks recorded at one row.
  Statement rows = prepare(db,
                           "SELECT sheet, row FROM read_pages UNION SELECT sheet, row FROM read_marks "
                           "ORDER BY 1, 2");
  // A file without read_marks fails the first query; its positions alone are then read.
  if (!rows) rows = prepare(db, "SELECT sheet, row FROM read_pages ORDER BY sheet, row");
  if (!rows) return pages;
  while (sqlite3_step(rows.get()) == SQLITE_ROW)
    pages.push_back({sqlite3_column_int(rows.get(), 0), sqlite3_column_int(rows.get(), 1)});
  return pages;
}

StoredResume readResumePoint(sqlite3* db) {
  StoredResume stored;
  Statement rows = prepare(db, "SELECT name, value FROM resume ORDER BY name");
  if (!rows) {
    stored.busy = busy(db);
    return stored;
  }
  // Gathered apart from `stored`, so that a lock or a damaged row halfway cannot hand out part of
  // a resume point.
  ResumeValues values;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    // Asked before the text, which would turn a blob or a number into text.
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
        sqlite3_column_type(rows.get(), 1) != SQLITE_TEXT) {
      stored.damaged = "the value of " + printableKey(text(rows.get(), 0)) + " is not text";
      return stored;
    }
    values.emplace_back(text(rows.get(), 0), text(rows.get(), 1));
  }
  if (rc != SQLITE_DONE) {
    stored.busy = busy(db);
    return stored;
  }
  if (!values.empty()) stored.values = std::move(values);
  return stored;
}

bool writeReading(sqlite3* db, const std::set<PageRef>& pages,
                  const std::optional<std::optional<ResumeValues>>& resume, std::string& reason) {
  if (!createReadingTables(db, reason)) return false;
  if (!pages.empty()) {
    Statement byRow = prepare(db, "INSERT OR IGNORE INTO read_pages(sheet, row) VALUES(?1, ?2)");
    // REPLACE updates a known mark's row to where the page stood at this reading; a bare position
    // has nothing to update, so a repeat above is ignored.
    Statement byMark = prepare(db, "INSERT OR REPLACE INTO read_marks(sheet, mark, row) VALUES(?1, ?2, ?3)");
    if (!byRow || !byMark) {
      reason = sqlite3_errmsg(db);
      return false;
    }
    for (const PageRef& page : pages) {
      sqlite3_stmt* insert = page.mark != 0 ? byMark.get() : byRow.get();
      sqlite3_reset(insert);
      bool bound = sqlite3_bind_int(insert, 1, page.sheet) == SQLITE_OK;
      if (page.mark != 0)
        bound = bound && sqlite3_bind_int64(insert, 2, storedMark(page.mark)) == SQLITE_OK &&
                sqlite3_bind_int(insert, 3, page.row) == SQLITE_OK;
      else
        bound = bound && sqlite3_bind_int(insert, 2, page.row) == SQLITE_OK;
      if (!bound || sqlite3_step(insert) != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return false;
      }
    }
  }
  // Three cases: an absent `resume` leaves the stored point as it is, a present one holding
  // nothing deletes it, and one with values replaces it.
  if (!resume) return true;
  if (!exec(db, "DELETE FROM resume", reason)) return false;
  if (!*resume) return true;
  Statement insert = prepare(db, "INSERT OR REPLACE INTO resume(name, value) VALUES(?1, ?2)");
  if (!insert) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  for (const auto& [name, value] : **resume) {
    sqlite3_reset(insert.get());
    if (sqlite3_bind_text(insert.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC) !=
            SQLITE_OK ||
        sqlite3_bind_text(insert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC) !=
            SQLITE_OK ||
        sqlite3_step(insert.get()) != SQLITE_DONE) {
      reason = sqlite3_errmsg(db);
      return false;
    }
  }
  return true;
}

bool dropReading(sqlite3* db, std::string& reason) {
  // The kv table is left alone. These names repeat kTables, so a table added there has to be added
  // here too. IF EXISTS lets this pass on a file that has none of them.
  return exec(db,
              "DROP TABLE IF EXISTS read_pages; DROP TABLE IF EXISTS read_marks; DROP TABLE IF EXISTS "
              "resume; DROP TABLE IF EXISTS saves; "
              "DROP TABLE IF EXISTS save_values",
              reason);
}

StoredGames readSavedGames(sqlite3* db) {
  StoredGames stored;
  Statement games = prepare(db, "SELECT slot, saved_at, words, picture FROM saves ORDER BY slot");
  Statement values = prepare(db, "SELECT slot, name, value FROM save_values ORDER BY slot, name");
  if (!games || !values) {
    stored.busy = busy(db);
    return stored;
  }
  int rc;
  while ((rc = sqlite3_step(games.get())) == SQLITE_ROW) {
    const int slot = sqlite3_column_int(games.get(), 0);
    // The types are asked before the text, which would convert the value. A slot that fails is
    // listed as damaged and does not stop the others.
    if (sqlite3_column_type(games.get(), 2) != SQLITE_TEXT ||
        sqlite3_column_type(games.get(), 1) != SQLITE_INTEGER) {
      stored.damaged.push_back(slot);
      continue;
    }
    SavedGame& game = stored.games[slot];
    game.savedAt = sqlite3_column_int64(games.get(), 1);
    game.words = text(games.get(), 2);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(games.get(), 3));
    game.picture.assign(bytes, bytes + sqlite3_column_bytes(games.get(), 3));
  }
  // Games read before the error are thrown away, so a partial list is not mistaken for the whole.
  if (rc != SQLITE_DONE) return StoredGames{{}, {}, busy(db)};
  while ((rc = sqlite3_step(values.get())) == SQLITE_ROW) {
    const auto game = stored.games.find(sqlite3_column_int(values.get(), 0));
    // Values whose slot has no row in saves, or a damaged one, have no game to go to.
    if (game == stored.games.end()) continue;
    game->second.values.emplace_back(text(values.get(), 1), text(values.get(), 2));
  }
  if (rc != SQLITE_DONE) return StoredGames{{}, {}, busy(db)};
  return stored;
}

bool writeSavedGame(sqlite3* db, int slot, const SavedGame* game, std::string& reason) {
  if (!createReadingTables(db, reason)) return false;
  const auto failed = [&] {
    reason = sqlite3_errmsg(db);
    return false;
  };
  // Both tables are cleared for the slot first, so names from the earlier game cannot mix with the
  // new ones and the plain INSERTs below find the slot free. Deleting from an empty slot is no
  // error.
  for (const char* sql : {"DELETE FROM saves WHERE slot = ?1", "DELETE FROM save_values WHERE slot = ?1"}) {
    Statement remove = prepare(db, sql);
    if (!remove || sqlite3_bind_int(remove.get(), 1, slot) != SQLITE_OK ||
        sqlite3_step(remove.get()) != SQLITE_DONE)
      return failed();
  }
  if (game == nullptr) return true;
  Statement insert = prepare(db, "INSERT INTO saves(slot, saved_at, words, picture) VALUES(?1, ?2, ?3, ?4)");
  if (!insert || sqlite3_bind_int(insert.get(), 1, slot) != SQLITE_OK ||
      sqlite3_bind_int64(insert.get(), 2, game->savedAt) != SQLITE_OK ||
      sqlite3_bind_text(insert.get(), 3, game->words.data(), static_cast<int>(game->words.size()),
                        SQLITE_STATIC) != SQLITE_OK ||
      // An empty picture is a blob of no bytes: a null pointer would bind NULL.
      (game->picture.empty()
           ? sqlite3_bind_zeroblob(insert.get(), 4, 0)
           : sqlite3_bind_blob(insert.get(), 4, game->picture.data(), static_cast<int>(game->picture.size()),
                               SQLITE_STATIC)) != SQLITE_OK ||
      sqlite3_step(insert.get()) != SQLITE_DONE)
    return failed();
  // Plain INSERT: a name given twice breaks the key (slot, name) and the write fails, whereas in
  // writeReading the last value of a resume name wins.
  Statement value = prepare(db, "INSERT INTO save_values(slot, name, value) VALUES(?1, ?2, ?3)");
  if (!value) return failed();
  for (const auto& [name, text] : game->values) {
    sqlite3_reset(value.get());
    if (sqlite3_bind_int(value.get(), 1, slot) != SQLITE_OK ||
        sqlite3_bind_text(value.get(), 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC) !=
            SQLITE_OK ||
        sqlite3_bind_text(value.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
            SQLITE_OK ||
        sqlite3_step(value.get()) != SQLITE_DONE)
      return failed();
  }
  return true;
}

}  // namespace platform::sqlite
