// platform/word_table.h — constant tables keyed by a word, and the one way of looking a word up in them.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// One entry of a table from words to values.
template <class Value>
struct WordEntry {
  std::string_view word;
  Value value;
};

template <class Table>
using TableEntry = std::remove_cvref_t<decltype(*std::begin(std::declval<const Table&>()))>;

// The place of the first entry of `table` whose key is `word`. The key is the entry's `word` unless
// another member is named, as in indexOf(kBookFields, name, &BookField::name).
template <class Table, class Entry = TableEntry<Table>>
constexpr std::optional<std::size_t> indexOf(const Table& table, std::string_view word,
                                             std::string_view Entry::*key = &Entry::word) {
  std::size_t i = 0;
  for (const Entry& entry : table) {
    if (entry.*key == word) return i;
    ++i;
  }
  return std::nullopt;
}

// That entry itself. A copy rather than a pointer into the table, so that a lookup can also be tested
// while compiling: GCC's null-pointer sanitizer refuses to compare such a pointer with null there.
template <class Table, class Entry = TableEntry<Table>>
constexpr std::optional<Entry> lookup(const Table& table, std::string_view word,
                                      std::string_view Entry::*key = &Entry::word) {
  const std::optional<std::size_t> i = indexOf(table, word, key);
  if (!i) return std::nullopt;
  return *std::next(std::begin(table), static_cast<std::ptrdiff_t>(*i));
}

// For a static_assert beside a table: a lookup finds the one entry a word stands for.
template <class Table, class Entry = TableEntry<Table>>
constexpr bool wordsAreUnique(const Table& table, std::string_view Entry::*key = &Entry::word) {
  for (auto a = std::begin(table); a != std::end(table); ++a)
    for (auto b = std::next(a); b != std::end(table); ++b)
      if ((*a).*key == (*b).*key) return false;
  return true;
}

}  // namespace platform
