// platform/sqlite_store.h — progress kept in an SQLite file, written only when the game saves.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Every row is read into memory at open and reads are served from there, so a locked or failing disk
// never stalls a read; set*() only marks keys dirty and save() writes them all in one transaction.
// A file that cannot be used is moved aside, never deleted, and the store starts from defaults.
// `log` must outlive the store.
class SqliteStore final : public KeyValueStore {
 public:
  // How long open() and save() wait for another connection's lock before giving up. Saves run on the
  // game's thread, so this bounds the hitch; other holders (a second copy of the game, a database
  // browser) keep the lock for milliseconds unless they are stuck, and then waiting longer won't help.
  static constexpr std::chrono::milliseconds kBusyTimeout{500};

  // Null when no usable store could be made at `file`; the reason has been logged.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(std::string_view key, int defaultValue) const override;
  bool getBool(std::string_view key, bool defaultValue) const override;
  void setInt(std::string_view key, int value) override;
  void setBool(std::string_view key, bool value) override;

  bool save() override;
  bool deleteAll() override;

  std::vector<StoredEntry> entries() const override;

 private:
  struct Slot {
    StoredValue value;
    bool dirty;  // differs from (or is missing in) the file
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  SqliteStore(sqlite3* db, std::string name, Log& log, std::vector<StoredEntry> loaded);

  bool prepareStatements();
  void set(std::string_view key, StoredValue value);
  bool writeRow(const std::string& key, const StoredValue& value);
  bool step(sqlite3_stmt* statement);
  bool abandon(std::string_view what);

  sqlite3* db_;
  std::string name_;  // the file's path, UTF-8, for log lines
  Log& log_;
  std::map<std::string, Slot, std::less<>> values_;
  std::size_t dirtyCount_ = 0;
  std::string lastError_;

  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement deleteRows_;
};

}  // namespace platform
