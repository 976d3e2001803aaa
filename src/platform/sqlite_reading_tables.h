// platform/sqlite_reading_tables.h — the tables of the pages read and of the place to come back to,
// in the progress store's file beside its kv table.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/reading_store.h"

struct sqlite3;

namespace platform::sqlite {

// Tables of ours besides kv; a file that holds them is still ours.
bool isReadingTable(std::string_view name);

// What the file holds; empty when the tables are not there yet (or cannot be read).
std::set<PageRef> readPagesRead(sqlite3* db);
std::optional<ResumeValues> readResumePoint(sqlite3* db);

// Inside a write transaction: adds `pages`, and replaces the place to come back to when `resume` is
// given (its inner none clears it).
bool writeReading(sqlite3* db, const std::set<PageRef>& pages,
                  const std::optional<std::optional<ResumeValues>>& resume, std::string& reason);
// Inside a write transaction: the tables go, with everything in them.
bool dropReading(sqlite3* db, std::string& reason);

}  // namespace platform::sqlite
