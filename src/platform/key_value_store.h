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
// returned true. deleteAll() is durable by itself. A key holding a value of the other type reads as
// the default.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setBool(std::string_view key, bool value) = 0;

  // Both return false when the change could not be made durable (the values stay set in memory).
  virtual bool save() = 0;
  virtual bool deleteAll() = 0;

  // Every key with its current value (saved or not), sorted by key.
  virtual std::vector<StoredEntry> entries() const = 0;
};

}  // namespace platform
