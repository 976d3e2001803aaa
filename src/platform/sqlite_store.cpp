#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <variant>

#include "platform/saves_file.h"
#include "platform/sqlite_reading_tables.h"

namespace platform {

namespace fs = std::filesystem;
using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

// Rollback journal, not WAL: progress is written only at save points, so WAL's readers-during-writes
// buy nothing, while its -wal and -shm files would make the store three files to keep together (and
// to move aside together). With synchronous=FULL a commit is on disk once COMMIT returns.
constexpr const char* kPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";

constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool exec(sqlite3* db, const char* sql, std::string& reason) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  reason = sqlite3_errmsg(db);
  return false;
}

// Differs from the last call's whenever another connection has committed to the file since.
std::optional<long long> dataVersion(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  const Statement statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(raw, 0);
}

// Runs inside the transaction writePending() has begun. A bool goes in as 1 or 0 and only the type
// column tells it from a number: true becomes ("bool", 1), the int 1 becomes ("int", 1).
bool upsert(sqlite3* db, const std::string& key, const StoredValue& value, std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, kUpsert, -1, &raw, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  const Statement statement(raw);
  const bool isBool = std::holds_alternative<bool>(value);
  const int number = isBool ? static_cast<int>(std::get<bool>(value)) : std::get<int>(value);
  const bool done =
      sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_bind_text(raw, 2, isBool ? "bool" : "int", -1, SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_bind_int(raw, 3, number) == SQLITE_OK && sqlite3_step(raw) == SQLITE_DONE;
  if (!done) reason = sqlite3_errmsg(db);
  return done;
}

std::string describe(const StoredValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return std::to_string(std::get<int>(value));
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Log& log, Log* notices) {
  const std::string name = sqlite::utf8(file);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // SQLite would open a device or a pipe as if it were a database, and leave a journal beside it.
  if (!error && fs::exists(status) && !fs::is_regular_file(status)) {
    throw StoreRefused("progress store " + name +
                       (fs::is_directory(status) ? " is a directory" : " is not a regular file") +
                       "; name a file, or one that does not exist yet");
  }

  // Taken for a progress store, its games would be moved aside as damage or hidden behind a fresh start.
  if (!error && fs::is_regular_file(status) && isSavesFile(file)) {
    throw StoreRefused("progress store " + name +
                       " is a saves file, not a progress store; bring its games in with --import-saves " +
                       name + ", and name a progress store with --store");
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, log, notices));
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), error);
    if (error) {
      store->cannotSave("cannot create " + sqlite::utf8(file.parent_path()) + ": " + error.message());
      return store;
    }
  }
  store->openFile();
  return store;
}

SqliteStore::SqliteStore(fs::path file, Log& log, Log* notices)
    : file_(std::move(file)), name_(sqlite::utf8(file_)), log_(log), notices_(notices) {}

SqliteStore::~SqliteStore() {
  retryFailedSave();
}

void SqliteStore::retryFailedSave() {
  const Lock lock(mutex_);
  // Values never handed to save() were never meant to be kept; only a failed save is owed a retry.
  if (pending_.empty() || !saveFailing_) return;
  const std::string keys = pendingKeys();
  if (!saveLocked()) log_.write("progress store " + name_ + ": could not write " + keys + " before closing");
}

void SqliteStore::openFile() {
  if (auto problem = sqlite::checkHeader(file_)) return startAfresh(problem->reason);
  std::string reason;
  if (!connect(reason)) return cannotSave(reason);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
  auto read = sqlite::readStore(db_.get(), writable_);
  if (auto* rows = std::get_if<sqlite::Rows>(&read)) {
    checked_ = true;
    adopt(std::move(*rows), dataVersion(db_.get()).value_or(-1));
    if (!writable_) cannotSave("the file is read-only");
    return;
  }
  const auto& problem = std::get<sqlite::Problem>(read);
  switch (problem.fault) {
    case sqlite::Fault::Damaged:
      // Closed before the move, since an open connection would stay attached to the file under its
      // new name, or block the rename on Windows.
      db_.reset();
      return startAfresh(problem.reason);
    case sqlite::Fault::Foreign:
      throw StoreRefused("progress store " + name_ + " is another program's database (" + problem.reason +
                         "); it is left as it is");
    // db_ stays open in this case, so refresh() and save() can use it as soon as the lock is gone.
    case sqlite::Fault::Busy:
      log_.write("progress store " + name_ + " is locked by another program (" + problem.reason +
                 "); read it without the lock, and will read it again once it is free");
      return readWithoutLock();
    case sqlite::Fault::Unusable:
      db_.reset();
      log_.write("progress store " + name_ + " cannot be read (" + problem.reason +
                 "); started from defaults");
      return cannotSave(problem.reason);
  }
}

// A lock held past the busy timeout would otherwise hide every saved value. Between commits a rollback-
// journal database is whole on disk, so it can be read without taking part in the locking; whatever
// goes wrong with such a read only leaves the store empty until the file can be read properly.
void SqliteStore::readWithoutLock() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name_.c_str(), &raw, SQLITE_OPEN_READONLY, "unix-none");
  const sqlite::DbHandle unlocked(raw);
  if (rc != SQLITE_OK) return;
  auto read = sqlite::readStore(unlocked.get(), false);
  if (auto* rows = std::get_if<sqlite::Rows>(&read)) {
    checked_ = true;
    // Data versions are only comparable within one connection, and this one closes on return; -1
    // makes the next refresh() that gets a version from db_ read the rows again.
    adopt(std::move(*rows), -1);
  } else if (const auto& problem = std::get<sqlite::Problem>(read); problem.fault == sqlite::Fault::Foreign) {
    throw StoreRefused("progress store " + name_ + " is another program's database (" + problem.reason +
                       "); it is left as it is");
  }
}

void SqliteStore::startAfresh(const std::string& reason) {
  const fs::path aside = sqlite::asideName(file_);
  if (const std::error_code error = sqlite::moveAside(file_, aside)) {
    log_.write("progress store " + name_ + " is unreadable (" + reason + ") and could not be moved to " +
               sqlite::utf8(aside) + ": " + error.message() + "; started from defaults");
    return cannotSave("it is unreadable and could not be moved aside");
  }
  log_.write("progress store " + name_ + " is unreadable (" + reason + "); moved it to " +
             sqlite::utf8(aside) + " and started from defaults");
  std::string why;
  if (!connect(why)) return cannotSave(why);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
  auto read = sqlite::readStore(db_.get(), writable_);
  if (auto* rows = std::get_if<sqlite::Rows>(&read)) {
    checked_ = true;
    adopt(std::move(*rows), dataVersion(db_.get()).value_or(-1));
  }
}

// Replaces db_ only when the open succeeds. The new connection counts as unchecked until
// readStore() has accepted what it holds, so checked_ goes back to false.
bool SqliteStore::connect(std::string& reason) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite::DbHandle db(raw);
  if (rc != SQLITE_OK) {
    reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return false;
  }
  // A read-only file opens read-only without a word; it can still be read.
  writable_ = sqlite3_db_readonly(db.get(), "main") != 1;
  sqlite3_exec(db.get(), kPragmas, nullptr, nullptr, nullptr);  // a locked file takes them at its next write
  db_ = std::move(db);
  checked_ = false;
  return true;
}

// Opening for writing is tried again at each save, so a file made writable (or freed of its lock, or
// whose folder was made) while the game runs is saved to from then on.
bool SqliteStore::readyForWriting(std::string& reason) {
  if (!db_ || !writable_) {
    // The previous connection is set aside rather than closed: if the new one fails or is
    // read-only as well, it returns with its flags, and storedVersion_, which was taken on it, can
    // still be compared.
    sqlite::DbHandle previous = std::move(db_);
    const bool previousWritable = writable_, previousChecked = checked_;
    if (!connect(reason) || !writable_) {
      if (reason.empty()) reason = "the file is read-only";
      db_ = std::move(previous);
      writable_ = previousWritable;
      checked_ = previousChecked;
      return false;
    }
  }
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
  if (checked_) return true;
  auto read = sqlite::readStore(db_.get(), true);
  if (const auto* problem = std::get_if<sqlite::Problem>(&read)) {
    reason = problem->fault == sqlite::Fault::Foreign ? "it is another program's database: " + problem->reason
                                                      : problem->reason;
    return false;
  }
  checked_ = true;
  adopt(std::get<sqlite::Rows>(std::move(read)), -1);
  return true;
}

// A key holding the other type counts as absent: a stored true read by getInt() gives
// defaultValue, not 1. getBool() mirrors this.
int SqliteStore::getInt(std::string_view key, int defaultValue) const {
  const Lock lock(mutex_);
  const auto value = view(key);
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  return number ? *number : defaultValue;
}

bool SqliteStore::getBool(std::string_view key, bool defaultValue) const {
  const Lock lock(mutex_);
  const auto value = view(key);
  const bool* flag = value ? std::get_if<bool>(&*value) : nullptr;
  return flag ? *flag : defaultValue;
}

// An unconditional value makes everything queued before it for the key irrelevant, so the list
// starts over with one write. The file is not touched until a save.
void SqliteStore::setInt(std::string_view key, int value) {
  const Lock lock(mutex_);
  pending_.insert_or_assign(std::string(key),
                            Writes{{StoredValue(std::in_place_type<int>, value), std::nullopt, 0}});
}

void SqliteStore::setBool(std::string_view key, bool value) {
  const Lock lock(mutex_);
  pending_.insert_or_assign(std::string(key),
                            Writes{{StoredValue(std::in_place_type<bool>, value), std::nullopt, 0}});
}

// Tests the value as readers see it, queued writes included, then queues the step with its
// condition so that writePending() can test it again on the file's own value. With 5 stored, 5 to
// 6 and then 6 to 7 both succeed and queue two writes.
bool SqliteStore::setIntIf(std::string_view key, int expected, int value, int defaultValue) {
  const Lock lock(mutex_);
  const auto now = view(key);
  const int* number = now ? std::get_if<int>(&*now) : nullptr;
  if ((number ? *number : defaultValue) != expected) return false;
  auto it = pending_.try_emplace(std::string(key)).first;
  it->second.push_back({StoredValue(std::in_place_type<int>, value), expected, defaultValue});
  return true;
}

bool SqliteStore::save() {
  const Lock lock(mutex_);
  return saveLocked();
}

bool SqliteStore::saveLocked() {
  if (pending_.empty()) return true;
  std::string reason;
  if (!readyForWriting(reason) || !writePending(reason)) {
    failedToSave(reason);
    return false;
  }
  return true;
}

// Needs a writable, checked db_, which readyForWriting() provides. All keys go in one transaction:
// a failure on any of them rolls back the rest and leaves pending_ as it was.
bool SqliteStore::writePending(std::string& reason) {
  sqlite3* db = db_.get();
  // IMMEDIATE takes the write lock before the first read, so no other connection can commit
  // between reading a row and replacing it. It waits up to kBusyTimeout, 500 ms.
  if (!exec(db, "BEGIN IMMEDIATE", reason)) return false;
  const auto fail = [&] {
    // Some errors make SQLite roll back by itself; autocommit reads 0 only while the transaction
    // is still open. A COMMIT that fails on a lock leaves it open.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  std::vector<std::string> heldBack;
  for (const auto& [key, writes] : pending_) {
    // What the file holds now, under the write lock: another copy of the game may have moved it on.
    auto stored = sqlite::readRow(db, key);
    if (const auto* problem = std::get_if<sqlite::Problem>(&stored)) {
      reason = problem->reason;
      return fail();
    }
    const auto& current = std::get<std::optional<StoredValue>>(stored);
    int dropped = 0;
    // Suppose 5 to 6 and 6 to 7 are queued. If the file still holds 5, wanted is 7; if another
    // copy has moved it to 9, both steps are dropped and wanted stays 9.
    const auto wanted = apply(writes, current, &dropped);
    if (dropped > 0) heldBack.push_back(key + " left at " + (current ? describe(*current) : "its default"));
    // Nothing is written when the value is unchanged, nor when wanted is empty because every step
    // on an absent key was dropped.
    if (wanted && wanted != current && !upsert(db, key, *wanted, reason)) return fail();
  }
  if (!exec(db, "COMMIT", reason)) return fail();

  if (saveFailing_) log_.write("progress store " + name_ + ": wrote the pending " + pendingKeys());
  for (const auto& line : heldBack)
    log_.write("progress store " + name_ + ": " + line +
               ": the file no longer holds the value it stepped from");
  saveFailing_ = false;
  pending_.clear();
  // A connection's own commits do not change its data_version, so without -1 refresh() would go on
  // serving the rows from before this save.
  storedVersion_ = -1;
  return true;
}

bool SqliteStore::deleteAll() {
  const Lock lock(mutex_);
  pending_.clear();
  saveFailing_ = false;
  // The reading goes with the progress: after a delete-all nothing counts as read, and there is no
  // place to come back to.
  lookUpPages_ = false;
  pagesKnown_.clear();
  resumeRead_ = true;
  resume_.reset();
  pendingPages_.clear();
  pendingResume_.reset();
  std::string reason;
  if (readyForWriting(reason) && exec(db_.get(), "BEGIN IMMEDIATE", reason)) {
    if (exec(db_.get(), "DELETE FROM kv", reason) && sqlite::dropReading(db_.get(), reason) &&
        exec(db_.get(), "COMMIT", reason)) {
      stored_.clear();
      storedVersion_ = -1;
      return true;
    }
    if (sqlite3_get_autocommit(db_.get()) == 0)
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  log_.write("progress store " + name_ + ": could not delete all (" + reason + ")");
  return false;
}

// Never waits: while another connection holds the lock the point is read again at the next call.
void SqliteStore::readResume() const {
  if (resumeRead_ || !db_ || !checked_) return;
  sqlite3_busy_timeout(db_.get(), 0);
  sqlite::StoredResume stored = sqlite::readResumePoint(db_.get());
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
  if (stored.busy) return;
  resumeRead_ = true;
  if (pendingResume_) return;  // set while the file was locked: that one stands
  if (!stored.damaged.empty()) {
    log_.write("progress store " + name_ + ": the place to come back to is damaged (" + stored.damaged +
               "); forgotten");
    pendingResume_ = std::optional<ResumeValues>();
    return;
  }
  resume_ = std::move(stored.values);
}

bool SqliteStore::isRead(PageRef page) const {
  const Lock lock(mutex_);
  if (const auto it = pagesKnown_.find(page); it != pagesKnown_.end()) return it->second;
  // Marked at another row (before the book was reloaded), or asked by position only, and not yet in
  // the file.
  for (const PageRef& pending : pendingPages_)
    if (pending.sheet == page.sheet && (page.mark != 0 ? pending.mark == page.mark : pending.row == page.row))
      return true;
  if (!lookUpPages_ || !db_ || !checked_) return false;
  sqlite3_busy_timeout(db_.get(), 0);
  const sqlite::PageLookup found = sqlite::lookUpPage(db_.get(), page);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
  // A locked file answers again at the next call.
  if (found == sqlite::PageLookup::Busy) return false;
  const bool read = found == sqlite::PageLookup::Read;
  pagesKnown_.emplace(page, read);
  return read;
}

std::vector<PageRef> SqliteStore::readPages() const {
  const Lock lock(mutex_);
  // By position, as the saves file keeps them: a page's mark stays behind.
  std::set<PageRef> pages;
  for (const PageRef& page : pendingPages_) pages.insert({page.sheet, page.row});
  if (lookUpPages_ && db_ && checked_) {
    for (const PageRef& page : sqlite::allReadPages(db_.get())) pages.insert(page);
  }
  return {pages.begin(), pages.end()};
}

void SqliteStore::markRead(PageRef page) {
  const Lock lock(mutex_);
  bool& read = pagesKnown_[page];
  if (read) return;
  read = true;
  pendingPages_.insert(page);
}

std::optional<ResumeValues> SqliteStore::resumePoint() const {
  const Lock lock(mutex_);
  readResume();
  return resume_;
}

void SqliteStore::setResumePoint(ResumeValues values) {
  const Lock lock(mutex_);
  readResume();
  if (resume_ == values && !pendingResume_) return;
  resume_ = values;
  pendingResume_ = std::move(values);
}

void SqliteStore::clearResumePoint() {
  const Lock lock(mutex_);
  readResume();
  // Unread yet (the file locked), the file's point must not come back once it is read.
  if (resumeRead_ && !resume_ && !pendingResume_) return;
  resume_.reset();
  pendingResume_ = std::optional<ResumeValues>();
}

bool SqliteStore::flush() {
  const Lock lock(mutex_);
  if (pendingPages_.empty() && !pendingResume_) return true;
  std::string reason;
  bool done = readyForWriting(reason) && exec(db_.get(), "BEGIN IMMEDIATE", reason);
  if (done) {
    done = sqlite::writeReading(db_.get(), pendingPages_, pendingResume_, reason) &&
           exec(db_.get(), "COMMIT", reason);
    if (!done && sqlite3_get_autocommit(db_.get()) == 0)
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!done) {
    if (!flushFailing_)
      log_.write("progress store " + name_ + ": could not keep the pages read and the reading place (" +
                 reason + "); tried again later");
    flushFailing_ = true;
    return false;
  }
  flushFailing_ = false;
  pendingPages_.clear();
  pendingResume_.reset();
  return true;
}

std::map<int, SavedGame> SqliteStore::savedGames() const {
  const Lock lock(mutex_);
  if (!db_ || !checked_) return {};
  sqlite::StoredGames stored = sqlite::readSavedGames(db_.get());
  if (stored.busy) log_.write("progress store " + name_ + ": the saved games are locked by another copy");
  for (int slot : stored.damaged)
    log_.write("progress store " + name_ + ": saved game " + std::to_string(slot) + " is damaged; left out");
  return std::move(stored.games);
}

bool SqliteStore::writeSavedGame(int slot, const SavedGame& game) {
  return writeSlot(slot, &game);
}

bool SqliteStore::deleteSavedGame(int slot) {
  return writeSlot(slot, nullptr);
}

bool SqliteStore::writeSlot(int slot, const SavedGame* game) {
  const Lock lock(mutex_);
  std::string reason;
  bool done = readyForWriting(reason) && exec(db_.get(), "BEGIN IMMEDIATE", reason);
  if (done) {
    done = sqlite::writeSavedGame(db_.get(), slot, game, reason) && exec(db_.get(), "COMMIT", reason);
    if (!done && sqlite3_get_autocommit(db_.get()) == 0)
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!done)
    log_.write("progress store " + name_ + ": could not " + (game ? "save to" : "empty") + " slot " +
               std::to_string(slot) + " (" + reason + ")");
  return done;
}

std::vector<StoredEntry> SqliteStore::entries() const {
  const Lock lock(mutex_);
  refresh();
  std::vector<StoredEntry> result;
  auto stored = stored_.begin();
  auto pending = pending_.begin();
  // Both maps are sorted by key; walk them together.
  while (stored != stored_.end() || pending != pending_.end()) {
    // On equal keys the stored side leads and the pending writes are applied to its value, so the
    // key appears once. Stored {a, c} with pending {b, c} gives a, b and c.
    const bool takeStored =
        pending == pending_.end() || (stored != stored_.end() && stored->first <= pending->first);
    const std::string& key = takeStored ? stored->first : pending->first;
    std::optional<StoredValue> value;
    if (takeStored) value = stored->second;
    if (pending != pending_.end() && pending->first == key) value = apply((pending++)->second, value);
    if (takeStored) ++stored;
    if (value) result.push_back({key, *value});
  }
  return result;
}

void SqliteStore::refresh() const {
  if (!db_) return;
  // A read must never stall the game: while another connection holds the lock, the last rows read
  // stand in.
  sqlite3_busy_timeout(db_.get(), 0);
  // Taken before the rows: a commit that lands between the two leaves newer rows under an older
  // version, which costs one more read and loses nothing.
  const auto version = dataVersion(db_.get());
  if (version && *version != storedVersion_) {
    auto read = checked_ ? sqlite::readRows(db_.get()) : sqlite::readStore(db_.get(), false);
    if (auto* rows = std::get_if<sqlite::Rows>(&read)) adopt(std::move(*rows), *version);
  }
  sqlite3_busy_timeout(db_.get(), static_cast<int>(kBusyTimeout.count()));
}

// const because reads refresh the cache through mutable members. Rows are read again and again, so
// reported_ keeps each complaint to one log line per store.
void SqliteStore::adopt(sqlite::Rows rows, long long version) const {
  for (const auto& line : rows.skipped)
    if (reported_.insert(line).second) log_.write("progress store " + name_ + ": " + line);
  stored_ = std::move(rows.values);
  storedVersion_ = version;
}

// Gives what a reader should see: the stored value with the key's queued writes replayed. Empty
// means no value, and the caller puts in its own default.
std::optional<StoredValue> SqliteStore::view(std::string_view key) const {
  refresh();
  std::optional<StoredValue> value;
  if (const auto it = stored_.find(key); it != stored_.end()) value = it->second;
  if (const auto it = pending_.find(key); it != pending_.end()) value = apply(it->second, value);
  return value;
}

// Replays the writes in order, each condition meeting the value the earlier ones left. Starting
// from no value, a step from 0 to 1 with defaultValue 0 holds and gives 1; starting from 3, it is
// skipped and 3 stays. A bool is compared as if it were absent.
std::optional<StoredValue> SqliteStore::apply(const Writes& writes, std::optional<StoredValue> value,
                                              int* dropped) {
  for (const Write& write : writes) {
    if (write.onlyFrom) {
      const int* number = value ? std::get_if<int>(&*value) : nullptr;
      if ((number ? *number : write.defaultValue) != *write.onlyFrom) {
        if (dropped) ++*dropped;
        continue;
      }
    }
    value = write.value;
  }
  return value;
}

void SqliteStore::failedToSave(const std::string& reason) {
  // Retries come at every save and scene change; one line when saving stops working is enough.
  if (!saveFailing_) {
    log_.write("progress store " + name_ + ": could not save (" + reason + "); " + pendingKeys() +
               " stay pending, written at the next save, scene change or quit");
  }
  saveFailing_ = true;
  cannotSave(reason);
}

// noticed_ is never reset, so log and notices hear this once in the store's life, whatever reason
// comes later.
void SqliteStore::cannotSave(const std::string& reason) {
  if (noticed_) return;
  noticed_ = true;
  const std::string line = "progress store " + name_ + ": progress cannot be saved (" + reason +
                           "); it is kept while the game runs and saved once the file can be written";
  log_.write(line);
  if (notices_) notices_->write(line);
}

std::string SqliteStore::pendingKeys() const {
  std::string keys;
  for (const auto& [key, writes] : pending_) {
    if (!keys.empty()) keys += ", ";
    keys += sqlite::printableKey(key);
  }
  return keys;
}

}  // namespace platform
