// platform/sqlite_store.h — progress kept in an SQLite file, shared safely with other copies of the game.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/reading_store.h"
#include "platform/sqlite_checks.h"

namespace platform {

// A path that must not be used as a progress store at all; the message names it and why.
class StoreRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads come from a copy of the rows that is read again whenever the file's change counter says another
// connection has written it, so another copy of the game's progress is seen at once. Values set are
// pending until a save writes them in one transaction; a write that fails stays pending and is tried
// again at every later save. A damaged file is moved aside, never deleted, and the store starts afresh.
// The pages read and the place to come back to live in tables of their own in the same file, read
// when first asked for (again later while another connection holds the lock) and written by flush(),
// each flush one transaction.
class SqliteStore final : public KeyValueStore, public ReadingStore {
 public:
  // How long a save waits for another connection's lock before leaving its values pending. Saves run
  // on the game's thread, so this bounds the hitch; reads never wait.
  static constexpr std::chrono::milliseconds kBusyTimeout{500};

  // Always a store, even when the file cannot be read or written yet: a read-only file is read, a file
  // locked by another program is read without the lock, and what cannot be written is kept pending.
  // Throws StoreRefused when `file` is there but is not a regular file, or holds another program's
  // database. `notices`, when given, is told once that progress cannot be saved, and why. `log` and
  // `notices` must outlive the store.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log,
                                           Log* notices = nullptr);

  // Writes what is still pending after a failed save.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(std::string_view key, int defaultValue) const override;
  bool getBool(std::string_view key, bool defaultValue) const override;
  void setInt(std::string_view key, int value) override;
  void setBool(std::string_view key, bool value) override;
  bool setIntIf(std::string_view key, int expected, int value, int defaultValue) override;

  bool save() override;
  void retryFailedSave() override;
  bool deleteAll() override;

  std::vector<StoredEntry> entries() const override;

  bool isRead(PageRef page) const override;
  void markRead(PageRef page) override;
  std::vector<PageRef> readPages() const override;
  std::optional<ResumeValues> resumePoint() const override;
  void setResumePoint(ResumeValues values) override;
  void clearResumePoint() override;
  bool flush() override;

  // Saved games are read from the file each time, so another copy's saves are seen at once, and each
  // write is its own transaction.
  std::map<int, SavedGame> savedGames() const override;
  bool writeSavedGame(int slot, const SavedGame& game) override;
  bool deleteSavedGame(int slot) override;

 private:
  bool writeSlot(int slot, const SavedGame* game);
  // A pending write; with `onlyFrom` it holds only while the key reads that value (`defaultValue` when
  // absent), tested again against the file when it is written.
  struct Write {
    StoredValue value;
    std::optional<int> onlyFrom;
    int defaultValue = 0;
  };
  using Writes = std::vector<Write>;

  SqliteStore(std::filesystem::path file, Log& log, Log* notices);

  void openFile();
  void readWithoutLock();
  void startAfresh(const std::string& reason);
  bool connect(std::string& reason);
  bool readyForWriting(std::string& reason);
  bool writePending(std::string& reason);
  bool saveLocked();
  void refresh() const;
  void adopt(sqlite::Rows rows, long long version) const;
  std::optional<StoredValue> view(std::string_view key) const;
  static std::optional<StoredValue> apply(const Writes& writes, std::optional<StoredValue> value,
                                          int* dropped = nullptr);
  void failedToSave(const std::string& reason);
  void cannotSave(const std::string& reason);
  std::string pendingKeys() const;

  std::filesystem::path file_;
  std::string name_;  // the file's path, UTF-8, for log lines
  Log& log_;
  Log* notices_;
  // Only the signal path reaches the store from another thread, to write what is pending before the
  // program ends; everything else runs on the game's thread.
  mutable std::recursive_mutex mutex_;

  sqlite::DbHandle db_;
  bool writable_ = false;
  bool checked_ = false;  // the file at db_ is known to be ours
  mutable sqlite::Values stored_;
  mutable long long storedVersion_ = -1;  // the change counter stored_ was read at; -1: read it again
  mutable std::set<std::string> reported_;
  std::map<std::string, Writes, std::less<>> pending_;
  bool saveFailing_ = false;
  bool noticed_ = false;

  void readResume() const;
  // The pages read are looked up one at a time and remembered, so that what is kept in memory is bounded
  // by the pages the story asks about, never by what the table holds.
  mutable std::map<PageRef, bool> pagesKnown_;
  bool lookUpPages_ = true;          // false once delete-all has emptied the tables: nothing there to look up
  mutable bool resumeRead_ = false;  // read once the file could be read; a lock only delays it
  mutable std::optional<ResumeValues> resume_;
  std::set<PageRef> pendingPages_;
  mutable std::optional<std::optional<ResumeValues>> pendingResume_;  // inner none: cleared
  bool flushFailing_ = false;
};

}  // namespace platform
