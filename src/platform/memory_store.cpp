/*
 * Answers stored values and read marks from ordered maps and sets in memory. The typed getters
 * share read() and the setters share set(). markRead() chooses its sets by whether the page
 * carries a mark, and isRead() and readPages() bring those sets together again.
 */
#include "platform/memory_store.h"

#include <utility>
#include <variant>

namespace platform {

namespace {

template <typename T, typename Map>
T read(const Map& values, std::string_view key, T defaultValue) {
  const auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // A value stored with the other type counts as absent: after setBool("a", true), getInt("a", 5)
  // gives 5.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

}  // namespace

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
  return read(values_, key, defaultValue);
}

bool MemoryStore::getBool(std::string_view key, bool defaultValue) const {
  return read(values_, key, defaultValue);
}

void MemoryStore::setInt(std::string_view key, int value) {
  set(key, StoredValue(std::in_place_type<int>, value));
}

void MemoryStore::setBool(std::string_view key, bool value) {
  set(key, StoredValue(std::in_place_type<bool>, value));
}

bool MemoryStore::setIntIf(std::string_view key, int expected, int value, int defaultValue) {
  // An absent key compares as `defaultValue`: on an empty store, expected 0 with default 0 writes
  // `value` and returns true.
  if (getInt(key, defaultValue) != expected) return false;
  setInt(key, value);
  return true;
}

void MemoryStore::set(std::string_view key, StoredValue value) {
  // One search serves both cases: it finds the key, or the place that then serves as the insertion
  // hint.
  const auto it = values_.lower_bound(key);
  if (it != values_.end() && it->first == key) {
    it->second = value;
  } else {
    values_.emplace_hint(it, std::string(key), value);
  }
}

bool MemoryStore::deleteAll() {
  values_.clear();
  readRows_.clear();
  readMarks_.clear();
  markedAt_.clear();
  resume_.reset();
  saves_.clear();
  return true;
}

std::vector<StoredEntry> MemoryStore::entries() const {
  std::vector<StoredEntry> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.push_back({key, value});
  return result;
}

bool MemoryStore::isRead(PageRef page) const {
  if (readRows_.count({page.sheet, page.row}) != 0) return true;
  // By position only: whatever was read at the row.
  return page.mark != 0 ? readMarks_.count({page.sheet, page.mark}) != 0
                        : markedAt_.count({page.sheet, page.row}) != 0;
}

std::vector<PageRef> MemoryStore::readPages() const {
  std::set<std::pair<int, int>> rows = readRows_;
  // A row in both sets comes out once, and with mark 0, since neither set holds page marks.
  rows.insert(markedAt_.begin(), markedAt_.end());
  std::vector<PageRef> pages;
  for (const auto& [sheet, row] : rows) pages.push_back({sheet, row});
  return pages;
}

void MemoryStore::markRead(PageRef page) {
  if (page.mark != 0) {
    // After sheet 2, row 7, mark 9, that mark is read at any row of sheet 2, while mark 5 at row 7
    // is not, unless readRows_ has the row.
    readMarks_.emplace(page.sheet, page.mark);
    markedAt_.emplace(page.sheet, page.row);
  } else {
    readRows_.emplace(page.sheet, page.row);
  }
}

}  // namespace platform
