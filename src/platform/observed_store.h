// platform/observed_store.h — a progress store that says when a change has become durable, for a
// backend that must copy the store's file somewhere else afterwards (the browser's storage).
#pragma once

#include <functional>
#include <memory>

#include "platform/key_value_store.h"
#include "platform/reading_store.h"

namespace platform {

class ObservedStore final : public KeyValueStore, public ReadingStore {
 public:
  // `durable` runs after every save(), flush() and deleteAll() that made its change durable. `reading`
  // is the reading tables of the same file, and must live as long as `store`.
  ObservedStore(std::unique_ptr<KeyValueStore> store, ReadingStore& reading, std::function<void()> durable)
      : store_(std::move(store)), reading_(reading), durable_(std::move(durable)) {}

  int getInt(std::string_view key, int defaultValue) const override {
    return store_->getInt(key, defaultValue);
  }
  bool getBool(std::string_view key, bool defaultValue) const override {
    return store_->getBool(key, defaultValue);
  }
  void setInt(std::string_view key, int value) override { store_->setInt(key, value); }
  void setBool(std::string_view key, bool value) override { store_->setBool(key, value); }
  bool setIntIf(std::string_view key, int expected, int value, int defaultValue) override {
    return store_->setIntIf(key, expected, value, defaultValue);
  }
  bool save() override { return told(store_->save()); }
  bool deleteAll() override { return told(store_->deleteAll()); }
  std::vector<StoredEntry> entries() const override { return store_->entries(); }

  bool isRead(PageRef page) const override { return reading_.isRead(page); }
  void markRead(PageRef page) override { reading_.markRead(page); }
  std::vector<PageRef> readPages() const override { return reading_.readPages(); }
  std::optional<ResumeValues> resumePoint() const override { return reading_.resumePoint(); }
  void setResumePoint(ResumeValues values) override { reading_.setResumePoint(std::move(values)); }
  void clearResumePoint() override { reading_.clearResumePoint(); }
  bool flush() override { return told(reading_.flush()); }
  std::map<int, SavedGame> savedGames() const override { return reading_.savedGames(); }
  bool writeSavedGame(int slot, const SavedGame& game) override {
    return told(reading_.writeSavedGame(slot, game));
  }
  bool deleteSavedGame(int slot) override { return told(reading_.deleteSavedGame(slot)); }

 private:
  bool told(bool durable) {
    if (durable) durable_();
    return durable;
  }

  std::unique_ptr<KeyValueStore> store_;
  ReadingStore& reading_;
  std::function<void()> durable_;
};

}  // namespace platform
