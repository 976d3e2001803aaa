/*
 * Decides whether an SQLite database is our progress store, makes the tables it lacks and reads
 * its rows, sorting each failure into a Fault. readStore takes the full path: schema first, then
 * integrity, then makeTables when writing is allowed and kv is missing or a reading table needs
 * rebuilding, then readRows. readRows and readRow skip those checks, so they need a database that
 * has already passed them. checkHeader works on the path and has to run before SQLite opens the
 * file; asideName and moveAside also work on paths, for a file found damaged.
 */
#include "platform/sqlite_checks.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sqlite_reading_tables.h"
#include "platform/utf.h"

namespace platform::sqlite {

namespace fs = std::filesystem;

namespace {

constexpr std::array<Column, 3> kStoreColumns = {{
    {"key", "TEXT", false, 1},
    {"type", "TEXT", true, 0},
    {"value", "INTEGER", true, 0},
}};
// The CHECK clause is no part of the comparison, since table_info does not report it. parseRow
// tests type and value itself.
constexpr TableLayout kStoreTable = {
    "kv",
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','bool')), "
    "value INTEGER NOT NULL)",
    kStoreColumns};

// Files SQLite keeps beside the database; they belong to whichever file sits at the path, so they
// move with it.
constexpr std::array<const char*, 3> kSidecarSuffixes = {"-journal", "-wal", "-shm"};

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::variant<Statement, Problem> prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return fromSqlite(db);
  return Statement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  // The text is asked for before the byte count: sqlite3_column_text may convert the value, and
  // the count is then that of the UTF-8 form. Taking the length this way keeps a NUL inside the
  // text. NULL comes back as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // ASCII letters only, whatever the locale: 'integer' and 'INTEGER' name the same type to
    // SQLite.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Problem damaged(std::string reason) {
  return {Fault::Damaged, std::move(reason)};
}

std::optional<Problem> checkIntegrity(sqlite3* db) {
  // Stopping at the first error keeps the reason to one log line's worth.
  auto prepared = prepare(db, "PRAGMA quick_check(1)");
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  sqlite3_stmt* statement = std::get<Statement>(prepared).get();
  // quick_check answers with a row, either 'ok' or an error text, so no row means that the check
  // itself could not run. Corruption met while stepping still comes out as Damaged through
  // fromSqlite.
  if (sqlite3_step(statement) != SQLITE_ROW) return fromSqlite(db);
  std::string verdict = columnText(statement, 0);
  if (verdict == "ok") return std::nullopt;
  for (char& c : verdict) {
    if (c == '\n') c = ' ';
  }
  return damaged("integrity check failed: " + verdict);
}

const TableLayout* readingTable(std::string_view name) {
  for (const TableLayout& table : readingTables())
    if (table.name == name) return &table;
  return nullptr;
}

std::variant<bool, Problem> laidOutAs(sqlite3* db, const TableLayout& table) {
  const std::string pragma = "PRAGMA table_info(" + std::string(table.name) + ")";
  auto prepared = prepare(db, pragma.c_str());
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  sqlite3_stmt* columns = std::get<Statement>(prepared).get();
  std::size_t count = 0;
  bool matches = true;
  int rc;
  // Of each row, 1 is the column's name, 2 its declared type, 3 the NOT NULL flag and 5 its place
  // in the primary key. Rows past the expected ones are counted but not compared: a kv table with
  // a fourth column ends at 4 against 3 and fails.
  while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
    if (count < table.columns.size()) {
      const Column& expected = table.columns[count];
      matches = matches && columnText(columns, 1) == expected.name &&
                sameIgnoringCase(columnText(columns, 2), expected.type) &&
                (sqlite3_column_int(columns, 3) != 0) == expected.notNull &&
                sqlite3_column_int(columns, 5) == expected.primaryKey;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);
  return matches && count == table.columns.size();
}

std::variant<bool, Problem> empty(sqlite3* db, std::string_view table) {
  const std::string query = "SELECT 1 FROM " + std::string(table) + " LIMIT 1";
  auto prepared = prepare(db, query.c_str());
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  const int rc = sqlite3_step(std::get<Statement>(prepared).get());
  if (rc == SQLITE_DONE) return true;
  if (rc == SQLITE_ROW) return false;
  return fromSqlite(db);
}

Problem notOurs(std::string_view table) {
  return {Fault::Foreign, "its table " + std::string(table) + " has a layout that is not ours"};
}

struct Schema {
  bool hasStore = false;                      // our kv table is there
  std::vector<const TableLayout*> toRebuild;  // reading tables of another layout with nothing in them
};

// What the file holds of ours. Anything beside our tables, a kv table laid out otherwise, or a reading
// table laid out otherwise that holds rows, means someone else wrote it. An empty reading table of
// another layout holds nothing to lose, and is made ours again.
std::variant<Schema, Problem> checkSchema(sqlite3* db) {
  // The underscore is escaped because LIKE takes it for any single character: without that, a
  // stranger's table named sqliteXdata would be passed over as one of SQLite's own, such as
  // sqlite_sequence or the automatic indexes.
  auto prepared =
      prepare(db, R"(SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\_%' ESCAPE '\')");
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  sqlite3_stmt* objects = std::get<Statement>(prepared).get();
  Schema schema;
  std::vector<const TableLayout*> reading;
  int rc;
  while ((rc = sqlite3_step(objects)) == SQLITE_ROW) {
    const std::string type = columnText(objects, 0);
    const std::string name = columnText(objects, 1);
    const TableLayout* table = type == "table" ? readingTable(name) : nullptr;
    if (table != nullptr) {
      reading.push_back(table);
    } else if (type == "table" && name == kStoreTable.name) {
      schema.hasStore = true;
    } else {
      return Problem{Fault::Foreign, "it holds " + type + " '" + name + "', which is not ours"};
    }
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);

  if (schema.hasStore) {
    const auto ours = laidOutAs(db, kStoreTable);
    if (const auto* problem = std::get_if<Problem>(&ours)) return *problem;
    if (!std::get<bool>(ours)) return notOurs(kStoreTable.name);
  }
  for (const TableLayout* table : reading) {
    const auto ours = laidOutAs(db, *table);
    if (const auto* problem = std::get_if<Problem>(&ours)) return *problem;
    if (std::get<bool>(ours)) continue;
    const auto nothing = empty(db, table->name);
    if (const auto* problem = std::get_if<Problem>(&nothing)) return *problem;
    if (!std::get<bool>(nothing)) return notOurs(table->name);
    schema.toRebuild.push_back(table);
  }
  return schema;
}

// Makes the tables in one transaction, after looking again under the write lock: another copy of the
// game starting at the same moment may have made them first.
std::optional<Problem> makeTables(sqlite3* db) {
  // IMMEDIATE takes the write lock now, so no other connection can change the schema between the
  // check below and the commit. When the lock cannot be had this fails, and comes out as Busy.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fromSqlite(db);
  const auto fail = [db](Problem problem) {
    // Some errors make SQLite roll back by itself; autocommit is then on again, and a second
    // ROLLBACK would be an error. The problem was built before this call, so its message is still
    // that of the failed statement.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::optional<Problem>(std::move(problem));
  };
  const auto schema = checkSchema(db);
  if (const auto* problem = std::get_if<Problem>(&schema)) return fail(*problem);
  std::string drop;
  // An old table has to go first: CREATE TABLE IF NOT EXISTS would leave it in its old layout.
  // checkSchema has just found these empty, under the same lock.
  for (const TableLayout* table : std::get<Schema>(schema).toRebuild)
    drop += "DROP TABLE " + std::string(table->name) + ";";
  std::string reason;
  if ((!drop.empty() && sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ||
      sqlite3_exec(db, kStoreTable.create, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !createReadingTables(db, reason) || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail(fromSqlite(db));
  return std::nullopt;
}

// One row of (key, type, value), or why it cannot be used.
std::variant<StoredEntry, std::string> parseRow(sqlite3_stmt* row) {
  // Asked before the text, which would turn a blob into text.
  const bool isText = sqlite3_column_type(row, 0) == SQLITE_TEXT;
  const bool isInteger = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
  std::string key = columnText(row, 0);
  if (!isText || !utf8ToUtf16(key))
    return "skipped the row of key " + printableKey(key) + ": the key is not UTF-8 text";
  const std::string type = columnText(row, 1);
  const std::int64_t value = sqlite3_column_int64(row, 2);
  // The value is tested against the range of int before it is narrowed: with a 32-bit int,
  // 2147483648 is one too many and the row is skipped. In the same way a bool has to be exactly 0
  // or 1, and a 2 is not read as true.
  if (isInteger && type == "int" && value >= std::numeric_limits<int>::min() &&
      value <= std::numeric_limits<int>::max())
    return StoredEntry{std::move(key), StoredValue(std::in_place_type<int>, static_cast<int>(value))};
  if (isInteger && type == "bool" && (value == 0 || value == 1))
    return StoredEntry{std::move(key), StoredValue(std::in_place_type<bool>, value == 1)};
  return "skipped the row of key " + printableKey(key) + ": its value of type " + printableKey(type) +
         " is not ours";
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool taken(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

}  // namespace

void DbCloser::operator()(sqlite3* db) const {
  // sqlite3_close refuses with SQLITE_BUSY while statements remain, so each Statement has to be
  // destroyed before the handle.
  sqlite3_close(db);
}

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

Problem fromSqlite(sqlite3* db) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT,
  // 517, gives 517 & 255 = 5, which is SQLITE_BUSY. Call this before anything else uses the
  // connection, or the code and message may be replaced.
  switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Fault::Damaged, sqlite3_errmsg(db)};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Fault::Busy, sqlite3_errmsg(db)};
    default:
      return {Fault::Unusable, sqlite3_errmsg(db)};
  }
}

std::optional<Problem> checkHeader(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size == 0) return std::nullopt;  // absent, or nothing in it to lose
  // The length is given because the header's 16th byte is a NUL, where a plain literal would end.
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::string header(kMagic.size(), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;  // SQLite will say why it cannot open it
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() != static_cast<std::streamsize>(kMagic.size()) || header != kMagic)
    return damaged("file is not a database");
  return std::nullopt;
}

std::variant<Rows, Problem> readStore(sqlite3* db, bool writable) {
  // The layout is looked at first: a database of another program is left alone even when it is damaged.
  const auto checked = checkSchema(db);
  if (const auto* problem = std::get_if<Problem>(&checked)) return *problem;
  if (auto problem = checkIntegrity(db)) return *std::move(problem);
  const Schema& schema = std::get<Schema>(checked);
  if (writable && (!schema.hasStore || !schema.toRebuild.empty())) {
    if (auto problem = makeTables(db)) return *std::move(problem);
  } else if (!schema.hasStore) {
    return Rows{};
  }
  return readRows(db);
}

std::variant<Rows, Problem> readRows(sqlite3* db) {
  auto prepared = prepare(db, "SELECT key, type, value FROM kv");
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  sqlite3_stmt* statement = std::get<Statement>(prepared).get();
  Rows rows;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // A bad row adds a line to `skipped` and the loop goes on; an error from SQLite drops the rows
    // read so far and returns the problem instead.
    auto row = parseRow(statement);
    if (auto* entry = std::get_if<StoredEntry>(&row))
      rows.values.emplace(std::move(entry->key), entry->value);
    else
      rows.skipped.push_back(std::get<std::string>(std::move(row)));
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);
  return rows;
}

std::variant<std::optional<StoredValue>, Problem> readRow(sqlite3* db, const std::string& key) {
  auto prepared = prepare(db, "SELECT key, type, value FROM kv WHERE key = ?1");
  if (auto* problem = std::get_if<Problem>(&prepared)) return *problem;
  sqlite3_stmt* statement = std::get<Statement>(prepared).get();
  // SQLITE_STATIC makes no copy: `key` has to outlive the statement, which it does, being the
  // caller's.
  if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK)
    return fromSqlite(db);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return std::optional<StoredValue>();
  if (rc != SQLITE_ROW) return fromSqlite(db);
  auto row = parseRow(statement);
  if (auto* entry = std::get_if<StoredEntry>(&row)) return std::optional<StoredValue>(entry->value);
  return std::optional<StoredValue>();  // a row that is not ours reads as absent, as at load
}

fs::path asideName(const fs::path& file) {
  fs::path base = file;
  base += ".corrupt-";
  base += timestamp();
  fs::path candidate = base;
  // The first repeat gets -2 and the next -3, each built again from `base`, or the numbers would
  // pile up as -2-3. A name whose sidecar names are taken is passed over too, as moveAside will
  // need those.
  for (int n = 2;; ++n) {
    bool available = !taken(candidate);
    for (const char* suffix : kSidecarSuffixes)
      available = available && !taken(withSuffix(candidate, suffix));
    if (available) return candidate;
    candidate = base;
    candidate += '-';
    candidate += std::to_string(n);
  }
}

// A stale journal or WAL left beside the path would be replayed into (or thrown away by) the fresh
// database, so they go with the file.
std::error_code moveAside(const fs::path& file, const fs::path& aside) {
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) return error;
  for (const char* suffix : kSidecarSuffixes) {
    const fs::path sidecar = withSuffix(file, suffix);
    if (!taken(sidecar)) continue;
    // The sidecar takes the new name plus its own suffix, so SQLite still finds it beside the
    // database that was moved.
    fs::rename(sidecar, withSuffix(aside, suffix), error);
    if (error) return error;
  }
  return error;
}

std::string printableKey(const std::string& key) {
  const bool wellFormed = utf8ToUtf16(key).has_value();
  std::string out = "'";
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    // Valid UTF-8 is kept readable; in a malformed key each byte from 0x80 up is escaped. A
    // newline, 0x0a, becomes \x0a and cannot break the log line.
    if (byte < 0x20 || byte == 0x7f || (!wellFormed && byte >= 0x80)) {
      constexpr const char* kHex = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace platform::sqlite
