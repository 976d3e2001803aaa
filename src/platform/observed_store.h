// platform/observed_store.h — a progress store that says when a change has become durable, for a
// backend that must copy the store's file somewhere else afterwards (the browser's storage).
#pragma once

#include <functional>
#include <memory>

#include "platform/key_value_store.h"

namespace platform {

class ObservedStore final : public KeyValueStore {
 public:
  // `durable` runs after every save() and deleteAll() that made its change durable.
  ObservedStore(std::unique_ptr<KeyValueStore> store, std::function<void()> durable)
      : store_(std::move(store)), durable_(std::move(durable)) {}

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

 private:
  bool told(bool durable) {
    if (durable) durable_();
    return durable;
  }

  std::unique_ptr<KeyValueStore> store_;
  std::function<void()> durable_;
};

}  // namespace platform
