#include "platform/sqlite_reading_tables.h"

#include <sqlite3.h>

#include <array>
#include <memory>

namespace platform::sqlite {
namespace {

constexpr std::array<std::string_view, 2> kTables = {"read_pages", "resume"};

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS read_pages(sheet INTEGER NOT NULL, row INTEGER NOT NULL, "
    "PRIMARY KEY(sheet, row)) WITHOUT ROWID; "
    "CREATE TABLE IF NOT EXISTS resume(name TEXT PRIMARY KEY, value TEXT NOT NULL)";

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

std::string text(sqlite3_stmt* statement, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

bool exec(sqlite3* db, const char* sql, std::string& reason) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  reason = sqlite3_errmsg(db);
  return false;
}

}  // namespace

bool isReadingTable(std::string_view name) {
  for (std::string_view table : kTables)
    if (table == name) return true;
  return false;
}

std::set<PageRef> readPagesRead(sqlite3* db) {
  std::set<PageRef> pages;
  // A file without the table yet fails to prepare: nothing read so far.
  Statement rows = prepare(db, "SELECT sheet, row FROM read_pages");
  if (!rows) return pages;
  while (sqlite3_step(rows.get()) == SQLITE_ROW)
    pages.insert({sqlite3_column_int(rows.get(), 0), sqlite3_column_int(rows.get(), 1)});
  return pages;
}

std::optional<ResumeValues> readResumePoint(sqlite3* db) {
  Statement rows = prepare(db, "SELECT name, value FROM resume ORDER BY name");
  if (!rows) return std::nullopt;
  ResumeValues values;
  while (sqlite3_step(rows.get()) == SQLITE_ROW)
    values.emplace_back(text(rows.get(), 0), text(rows.get(), 1));
  if (values.empty()) return std::nullopt;
  return values;
}

bool writeReading(sqlite3* db, const std::set<PageRef>& pages,
                  const std::optional<std::optional<ResumeValues>>& resume, std::string& reason) {
  if (!exec(db, kCreate, reason)) return false;
  if (!pages.empty()) {
    Statement insert = prepare(db, "INSERT OR IGNORE INTO read_pages(sheet, row) VALUES(?1, ?2)");
    if (!insert) {
      reason = sqlite3_errmsg(db);
      return false;
    }
    for (const PageRef& page : pages) {
      sqlite3_reset(insert.get());
      if (sqlite3_bind_int(insert.get(), 1, page.sheet) != SQLITE_OK ||
          sqlite3_bind_int(insert.get(), 2, page.row) != SQLITE_OK ||
          sqlite3_step(insert.get()) != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return false;
      }
    }
  }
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
  return exec(db, "DROP TABLE IF EXISTS read_pages; DROP TABLE IF EXISTS resume", reason);
}

}  // namespace platform::sqlite
