// platform/memory_store.h — a progress store that lives only as long as the process.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"

namespace platform {

// Used when no file can be kept (and by tests): everything behaves as with a file, except that nothing
// survives the run, so save() and deleteAll() always succeed.
class MemoryStore final : public KeyValueStore {
 public:
  int getInt(std::string_view key, int defaultValue) const override;
  bool getBool(std::string_view key, bool defaultValue) const override;
  void setInt(std::string_view key, int value) override;
  void setBool(std::string_view key, bool value) override;
  bool setIntIf(std::string_view key, int expected, int value, int defaultValue) override;

  bool save() override { return true; }
  bool deleteAll() override;

  std::vector<StoredEntry> entries() const override;

 private:
  void set(std::string_view key, StoredValue value);

  std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace platform
