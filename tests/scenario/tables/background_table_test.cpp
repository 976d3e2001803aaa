// Background names: exact, case-sensitive, the same table for both picture fields.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "scenario/tables/background_table.h"

namespace {

using scenario::backgroundObject;

// Checks backgroundObject from two sides. A hand-written list of hits and near misses fixes how
// strictly a name must match, and a walk over kBackgrounds then holds the table's own entries to
// their naming rule, including those the list leaves out.
struct BackgroundCase {
  std::string_view name;
  std::optional<std::string_view> object;
};

TEST(BackgroundTable, NamesSwitchOnTheirBackgroundAndNothingElseMatches) {
  const BackgroundCase cases[] = {
      {"bg01", "Haikei01"},     {"bg02", "Haikei02"},       {"bg03_2", "Haikei03_2"},
      {"bg09_3", "Haikei09_3"}, {"bg11", "Haikei11"},       {"bg11_2", "Haikei11_2"},
      {"bg20", "Haikei20"},     {"bg21", "Haikei21"},       {"bg28_2", "Haikei28_2"},
      {"bg29", "Haikei29"},     {"Sora2", "Sora2"},         {"bg", "bg"},
      {"Bg01", std::nullopt},   {"BG01", std::nullopt},     {"sora2", std::nullopt},
      {"bg1", std::nullopt},    {"bg30", std::nullopt},     {"bg01 ", std::nullopt},
      {"bg03_3", std::nullopt}, {"Haikei01", std::nullopt}, {"", std::nullopt},
  };
  for (const BackgroundCase& c : cases) {
    EXPECT_EQ(backgroundObject(c.name), c.object) << '"' << c.name << '"';
  }
}

// Catches a mistyped line: every "bgNN…" name switches on "HaikeiNN…".
TEST(BackgroundTable, EveryBgNameSwitchesOnTheHaikeiOfTheSameNumber) {
  for (const scenario::NamedObject& entry : scenario::kBackgrounds) {
    // These two follow no number rule: each switches on an object of exactly its own name.
    if (entry.name == "Sora2" || entry.name == "bg") continue;
    ASSERT_TRUE(entry.name.starts_with("bg")) << entry.name;
    EXPECT_EQ(entry.object.substr(0, 6), "Haikei") << entry.name;
    // Six characters are "Haikei" and two are "bg", so for "bg03_2" both sides come to "03_2".
    EXPECT_EQ(entry.object.substr(6), entry.name.substr(2)) << entry.name;
  }
}

}  // namespace
