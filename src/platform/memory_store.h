// platform/memory_store.h — a progress store that lives only as long as the process.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/reading_store.h"

namespace platform {

// Used when no file can be kept (and by tests): everything behaves as with a file, except that nothing
// survives the run, so save(), flush() and deleteAll() always succeed.
class MemoryStore final : public KeyValueStore, public ReadingStore {
 public:
  int getInt(std::string_view key, int defaultValue) const override;
  bool getBool(std::string_view key, bool defaultValue) const override;
  void setInt(std::string_view key, int value) override;
  void setBool(std::string_view key, bool value) override;
  bool setIntIf(std::string_view key, int expected, int value, int defaultValue) override;

  bool save() override { return true; }
  bool deleteAll() override;

  std::vector<StoredEntry> entries() const override;

  bool isRead(PageRef page) const override;
  void markRead(PageRef page) override;
  std::vector<PageRef> readPages() const override;
  std::optional<ResumeValues> resumePoint() const override { return resume_; }
  void setResumePoint(ResumeValues values) override { resume_ = std::move(values); }
  void clearResumePoint() override { resume_.reset(); }
  bool flush() override { return true; }

  std::map<int, SavedGame> savedGames() const override { return saves_; }
  bool writeSavedGame(int slot, const SavedGame& game) override {
    saves_[slot] = game;
    return true;
  }
  bool deleteSavedGame(int slot) override {
    saves_.erase(slot);
    return true;
  }

 private:
  void set(std::string_view key, StoredValue value);

  std::map<std::string, StoredValue, std::less<>> values_;
  std::set<std::pair<int, int>> readRows_;             // marks by position only: sheet, row
  std::set<std::pair<int, std::uint64_t>> readMarks_;  // sheet, page mark
  std::set<std::pair<int, int>> markedAt_;             // sheet, row where each page mark was made
  std::optional<ResumeValues> resume_;
  std::map<int, SavedGame> saves_;
};

}  // namespace platform
