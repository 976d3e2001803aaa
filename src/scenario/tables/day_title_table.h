// scenario/tables/day_title_table.h — day-title names, the same for Haikei1 and Haikei2.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "scenario/tables/named_object.h"

namespace scenario {

inline constexpr auto kDayTitles = std::to_array<NamedObject>({
    {"day1", "Day1"},
    {"day2", "Day2"},
    {"day3", "Day3"},
    {"day4", "Day4"},
});

constexpr std::optional<std::string_view> dayTitleObject(std::string_view name) {
  return findObject(kDayTitles, name);
}

}  // namespace scenario
