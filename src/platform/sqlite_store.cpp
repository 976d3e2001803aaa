#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Rollback journal, not WAL: progress is written only at save points, so WAL's readers-during-writes
// buy nothing, while its -wal and -shm files would make the store three files to keep together (and
// to move aside together). With synchronous=FULL a commit is on disk once COMMIT returns.
constexpr const char* kPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','bool')), "
    "value INTEGER NOT NULL)";

constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Files SQLite keeps beside the database; they belong to whichever file sits at the path, so they
// move with it.
constexpr std::array<const char*, 3> kSidecarSuffixes = {"-journal", "-wal", "-shm"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using LocalStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Why a file could not be used. `unreadable` means the file's content is at fault (so moving it aside
// and starting afresh helps); otherwise the location is (locks, permissions, disk), and it would not.
struct Problem {
  bool unreadable;
  std::string reason;
};

Problem fromSqlite(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return {code == SQLITE_NOTADB || code == SQLITE_CORRUPT, sqlite3_errmsg(db)};
}

Problem unreadable(std::string reason) {
  return {true, std::move(reason)};
}

// SQLite takes some files that are not databases at all (one of a single byte, say) for an empty one
// and would write over them, so the header is checked before SQLite sees the file.
std::optional<Problem> checkHeader(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size == 0) return std::nullopt;  // absent, or nothing in it to lose
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::string header(kMagic.size(), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;  // SQLite will say why it cannot open it
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() != static_cast<std::streamsize>(kMagic.size()) || header != kMagic) {
    return unreadable("file is not a database");
  }
  return std::nullopt;
}

std::optional<Problem> checkIntegrity(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  // Stopping at the first error keeps the reason to one log line's worth.
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr) != SQLITE_OK) return fromSqlite(db);
  const LocalStatement statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return fromSqlite(db);
  std::string verdict = columnText(raw, 0);
  if (verdict == "ok") return std::nullopt;
  for (char& c : verdict) {
    if (c == '\n') c = ' ';
  }
  return unreadable("integrity check failed: " + verdict);
}

// The file must hold our kv table and nothing else of its own: anything more means it was written by
// something other than this game, and writing progress into it would mix the two.
std::optional<Problem> checkSchema(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db,
                         R"(SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\_%' ESCAPE '\')",
                         -1, &raw, nullptr) != SQLITE_OK) {
    return fromSqlite(db);
  }
  LocalStatement objects(raw);
  bool hasTable = false;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const std::string type = columnText(raw, 0);
    const std::string name = columnText(raw, 1);
    if (type != "table" || name != "kv")
      return unreadable("it holds " + type + " '" + name + "', which is not ours");
    hasTable = true;
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);
  objects.reset();

  if (!hasTable) {
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return fromSqlite(db);
    return std::nullopt;
  }

  struct Column {
    std::string_view name;
    std::string_view type;
    bool notNull;
    bool primaryKey;
  };
  constexpr std::array<Column, 3> kExpected = {{
      {"key", "TEXT", false, true},
      {"type", "TEXT", true, false},
      {"value", "INTEGER", true, false},
  }};
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &raw, nullptr) != SQLITE_OK) return fromSqlite(db);
  const LocalStatement columns(raw);
  std::size_t count = 0;
  bool matches = true;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (count < kExpected.size()) {
      const Column& expected = kExpected[count];
      matches = matches && columnText(raw, 1) == expected.name &&
                sameIgnoringCase(columnText(raw, 2), expected.type) &&
                (sqlite3_column_int(raw, 3) != 0) == expected.notNull &&
                (sqlite3_column_int(raw, 5) != 0) == expected.primaryKey;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);
  if (!matches || count != kExpected.size()) return unreadable("table kv has a layout that is not ours");
  return std::nullopt;
}

std::optional<Problem> loadRows(sqlite3* db, std::vector<StoredEntry>& loaded) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
    return fromSqlite(db);
  }
  const LocalStatement rows(raw);
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) return unreadable("a key that is not text");
    std::string key = columnText(raw, 0);
    const std::string type = columnText(raw, 1);
    const bool isInteger = sqlite3_column_type(raw, 2) == SQLITE_INTEGER;
    const std::int64_t value = sqlite3_column_int64(raw, 2);
    if (isInteger && type == "int" && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      loaded.push_back({std::move(key), StoredValue(std::in_place_type<int>, static_cast<int>(value))});
    } else if (isInteger && type == "bool" && (value == 0 || value == 1)) {
      loaded.push_back({std::move(key), StoredValue(std::in_place_type<bool>, value == 1)});
    } else {
      return unreadable("key '" + key + "' has a value of type '" + type + "' that is not ours");
    }
  }
  if (rc != SQLITE_DONE) return fromSqlite(db);
  return std::nullopt;
}

struct Opened {
  DbHandle db;
  std::vector<StoredEntry> loaded;
};

// Either an open, checked database with its rows, or why not.
std::variant<Opened, Problem> attemptOpen(const fs::path& file, const std::string& name) {
  if (auto problem = checkHeader(file)) return *std::move(problem);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) return Problem{false, db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)};
  // SQLite quietly falls back to read-only; a store whose saves would all fail is no store.
  if (sqlite3_db_readonly(db.get(), "main") == 1) return Problem{false, "the file is read-only"};
  sqlite3_busy_timeout(db.get(), static_cast<int>(SqliteStore::kBusyTimeout.count()));

  if (sqlite3_exec(db.get(), kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK) return fromSqlite(db.get());
  if (auto problem = checkIntegrity(db.get())) return *std::move(problem);
  if (auto problem = checkSchema(db.get())) return *std::move(problem);
  std::vector<StoredEntry> loaded;
  if (auto problem = loadRows(db.get(), loaded)) return *std::move(problem);
  return Opened{std::move(db), std::move(loaded)};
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

// `<file>.corrupt-<stamp>`, or with `-N` after it when an earlier one from the same second is there.
fs::path asideName(const fs::path& file) {
  fs::path base = file;
  base += ".corrupt-";
  base += timestamp();
  fs::path candidate = base;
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
    fs::rename(sidecar, withSuffix(aside, suffix), error);
    if (error) return error;
  }
  return error;
}

}  // namespace

void SqliteStore::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Log& log) {
  const std::string name = utf8(file);
  const auto refuse = [&](const std::string& reason) {
    log.write("progress store " + name + " cannot be used (" + reason + ")");
    return nullptr;
  };

  if (file.has_parent_path()) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return refuse("cannot create " + utf8(file.parent_path()) + ": " + error.message());
  }

  auto attempt = attemptOpen(file, name);
  if (const auto* problem = std::get_if<Problem>(&attempt); problem && problem->unreadable) {
    const std::string reason = problem->reason;
    const fs::path aside = asideName(file);
    if (const std::error_code error = moveAside(file, aside)) {
      return refuse("it is unreadable (" + reason + ") and could not be moved to " + utf8(aside) + ": " +
                    error.message());
    }
    log.write("progress store " + name + " is unreadable (" + reason + "); moved it to " + utf8(aside) +
              " and started from defaults");
    attempt = attemptOpen(file, name);
  }
  if (const auto* problem = std::get_if<Problem>(&attempt)) return refuse(problem->reason);

  auto& opened = std::get<Opened>(attempt);
  std::unique_ptr<SqliteStore> store(
      new SqliteStore(opened.db.release(), name, log, std::move(opened.loaded)));
  if (!store->prepareStatements()) return refuse(store->lastError_);
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::string name, Log& log, std::vector<StoredEntry> loaded)
    : db_(db), name_(std::move(name)), log_(log) {
  for (auto& entry : loaded) values_.emplace(std::move(entry.key), Slot{entry.value, false});
}

SqliteStore::~SqliteStore() {
  // Statements must be finalized before the connection will close.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  deleteRows_.reset();
  sqlite3_close(db_);
}

bool SqliteStore::prepareStatements() {
  const auto prepare = [this](const char* sql, Statement& into) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    return rc == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
         prepare(kUpsert, upsert_) && prepare("DELETE FROM kv", deleteRows_);
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second.value);
  return value ? *value : defaultValue;
}

bool SqliteStore::getBool(std::string_view key, bool defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const bool* value = std::get_if<bool>(&it->second.value);
  return value ? *value : defaultValue;
}

void SqliteStore::setInt(std::string_view key, int value) {
  set(key, StoredValue(std::in_place_type<int>, value));
}

void SqliteStore::setBool(std::string_view key, bool value) {
  set(key, StoredValue(std::in_place_type<bool>, value));
}

void SqliteStore::set(std::string_view key, StoredValue value) {
  const auto it = values_.lower_bound(key);
  if (it == values_.end() || it->first != key) {
    values_.emplace_hint(it, std::string(key), Slot{value, true});
    ++dirtyCount_;
    return;
  }
  Slot& slot = it->second;
  if (slot.value == value) return;
  slot.value = value;
  if (!slot.dirty) {
    slot.dirty = true;
    ++dirtyCount_;
  }
}

bool SqliteStore::save() {
  if (dirtyCount_ == 0) return true;
  if (!step(begin_.get())) return abandon("save");
  for (const auto& [key, slot] : values_) {
    if (slot.dirty && !writeRow(key, slot.value)) return abandon("save");
  }
  if (!step(commit_.get())) return abandon("save");
  for (auto& entry : values_) entry.second.dirty = false;
  dirtyCount_ = 0;
  return true;
}

bool SqliteStore::deleteAll() {
  if (!step(begin_.get()) || !step(deleteRows_.get()) || !step(commit_.get())) return abandon("delete all");
  values_.clear();
  dirtyCount_ = 0;
  return true;
}

std::vector<StoredEntry> SqliteStore::entries() const {
  std::vector<StoredEntry> result;
  result.reserve(values_.size());
  for (const auto& [key, slot] : values_) result.push_back({key, slot.value});
  return result;
}

bool SqliteStore::writeRow(const std::string& key, const StoredValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  const bool isBool = std::holds_alternative<bool>(value);
  const int number = isBool ? static_cast<int>(std::get<bool>(value)) : std::get<int>(value);
  const bool bound =
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_bind_text(statement, 2, isBool ? "bool" : "int", -1, SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_bind_int(statement, 3, number) == SQLITE_OK;
  if (!bound) lastError_ = sqlite3_errmsg(db_);
  const bool written = bound && step(statement);
  // The key's bytes are bound without a copy; drop them before the map can free them.
  sqlite3_clear_bindings(statement);
  return written;
}

bool SqliteStore::step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return ok;
}

bool SqliteStore::abandon(std::string_view what) {
  const std::string reason = lastError_;
  if (sqlite3_get_autocommit(db_) == 0) step(rollback_.get());
  log_.write("progress store " + name_ + ": could not " + std::string(what) + " (" + reason +
             "); the values stay in memory");
  return false;
}

}  // namespace platform
