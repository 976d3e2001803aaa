// platform/key_value_store.h — the persistent store of integers and booleans that progress lives in.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using StoredValue = std::variant<int, bool>;

struct StoredEntry {
  std::string key;
  StoredValue value;
};

// Values set since the last save are visible to reads at once but are durable only once save() has
// returned true; until then they stay pending and every later save() tries them again. deleteAll() is
// durable by itself and drops whatever is pending. A key holding a value of the other type reads as
// the default.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  // Sets `key` to `value` only while it reads `expected` (`defaultValue` when absent), and returns whether
  // it did. A file shared with another copy of the game tests again what the file holds when the value
  // is written, so a copy that read an old value can never write over a newer one.
  virtual bool setIntIf(std::string_view key, int expected, int value, int defaultValue) = 0;

  // Both return false when the change could not be made durable (the values stay set in memory).
  virtual bool save() = 0;
  virtual bool deleteAll() = 0;
  // The game is ending: a save that failed (a full disk) is tried once more, as the store does when
  // it closes. Values never handed to save() stay unwritten.
  virtual void retryFailedSave() {}

  // Every key with its current value (saved or not), sorted by key.
  virtual std::vector<StoredEntry> entries() const = 0;
};

}  // namespace platform
