// platform/sqlite_checks.h — whether an SQLite file holds a progress store, reading its rows, and moving
// a damaged one aside.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/key_value_store.h"

struct sqlite3;

namespace platform::sqlite {

// Why a file could not be used, which decides what is done about it.
enum class Fault {
  Damaged,   // not a database, or ours and broken: moved aside, and the store starts afresh
  Foreign,   // a sound database of another program: refused and left alone
  Busy,      // another connection holds the lock: read again later
  Unusable,  // the location is at fault (permissions, disk): moving the file would not help
};

struct Problem {
  Fault fault;
  std::string reason;
};

struct DbCloser {
  void operator()(sqlite3* db) const;
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

using Values = std::map<std::string, StoredValue, std::less<>>;

// A column as PRAGMA table_info reports it; `primaryKey` is its place in the key, 0 when not in it.
struct Column {
  std::string_view name;
  std::string_view type;
  bool notNull;
  int primaryKey;
};

// One of our tables: how it is made, and the layout that shows it is ours.
struct TableLayout {
  std::string_view name;
  const char* create;  // CREATE TABLE IF NOT EXISTS …
  std::span<const Column> columns;
};

// The rows the store can use, and a line for each row it cannot (a key that is not UTF-8 text, a type or
// value that is not ours): one bad row must not cost every other one.
struct Rows {
  Values values;
  std::vector<std::string> skipped;
};

std::string utf8(const std::filesystem::path& path);

Problem fromSqlite(sqlite3* db);

// A non-empty file that does not start as an SQLite database does, checked before SQLite sees it: SQLite
// takes some such files (one of a single byte, say) for an empty database and would write over them.
std::optional<Problem> checkHeader(const std::filesystem::path& file);

// Checks that `db` holds our table and nothing of anyone else's, that it is intact, and reads it. An empty
// database gets the table when `writable`, and reads as empty otherwise.
std::variant<Rows, Problem> readStore(sqlite3* db, bool writable);
// Only the rows, for a database already checked.
std::variant<Rows, Problem> readRows(sqlite3* db);
// The value of `key` as stored, when it is there and ours; for reading inside a write transaction.
std::variant<std::optional<StoredValue>, Problem> readRow(sqlite3* db, const std::string& key);

// `<file>.corrupt-<stamp>`, or with `-N` after it when an earlier one from the same second is there.
std::filesystem::path asideName(const std::filesystem::path& file);
// Moves the file and the journal files SQLite keeps beside it.
std::error_code moveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

// A key as it can be quoted in a log line, whatever bytes it holds.
std::string printableKey(const std::string& key);

}  // namespace platform::sqlite
