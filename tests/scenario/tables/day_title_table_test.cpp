// Day titles: four names, the same for both picture fields.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "scenario/tables/day_title_table.h"

namespace {

// Runs dayTitleObject over a short list: "day1" to "day4" give the capitalised object name, while
// the neighbours "day0" and "day5", the object name "Day1", a bare "day" and an empty name give
// nullopt.
struct DayTitleCase {
  std::string_view name;
  std::optional<std::string_view> object;
};

TEST(DayTitleTable, FourDaysAndNothingElse) {
  const DayTitleCase cases[] = {
      {"day1", "Day1"},       {"day2", "Day2"},       {"day3", "Day3"},
      {"day4", "Day4"},       {"day0", std::nullopt}, {"day5", std::nullopt},
      {"Day1", std::nullopt}, {"day", std::nullopt},  {"", std::nullopt},
  };
  for (const DayTitleCase& c : cases) {
    EXPECT_EQ(scenario::dayTitleObject(c.name), c.object) << '"' << c.name << '"';
  }
}

}  // namespace
