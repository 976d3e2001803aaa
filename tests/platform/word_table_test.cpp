// Looking a word up in a constant table: the first entry with that exact word, also while compiling.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>

#include "platform/word_table.h"

namespace {

using platform::indexOf;
using platform::lookup;
using platform::WordEntry;
using platform::wordsAreUnique;

constexpr std::array<WordEntry<int>, 4> kWords = {{{"Jump1", 1}, {"Jump10", 10}, {"", 0}, {"Jump1", 99}}};

// Checked while compiling, where a pointer into the table could not be tested in the sanitizer build.
static_assert(lookup(kWords, "Jump10")->value == 10);
static_assert(lookup(kWords, "Jump1")->value == 1, "the first entry with the word wins");
static_assert(!lookup(kWords, "Jump"));
static_assert(indexOf(kWords, "") == 2u);
static_assert(!wordsAreUnique(kWords));
static_assert(wordsAreUnique(std::span(kWords).first<3>()));

struct Picture {
  int number;
  std::string_view name;
};

TEST(WordTable, FindsTheExactWordByTheKeyMemberItIsGiven) {
  constexpr std::array<Picture, 3> pictures = {{{1, "bg01"}, {2, "BG02"}, {3, "bg03_2"}}};
  const std::span<const Picture> table = pictures;
  EXPECT_EQ(lookup(table, "bg03_2", &Picture::name)->number, 3);
  EXPECT_EQ(indexOf(table, "BG02", &Picture::name), 1u);
  for (std::string_view unknown : {"bg02", "bg03", "bg01 ", ""})
    EXPECT_FALSE(lookup(table, unknown, &Picture::name)) << unknown;
}

}  // namespace
