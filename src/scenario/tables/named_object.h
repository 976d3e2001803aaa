// scenario/tables/named_object.h — a name a row can hold and the stage object it switches on.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace scenario {

struct NamedObject {
  std::string_view name;
  std::string_view object;
};

constexpr std::optional<std::string_view> findObject(std::span<const NamedObject> table,
                                                     std::string_view name) {
  for (const NamedObject& entry : table) {
    if (entry.name == name) return entry.object;
  }
  return std::nullopt;
}

}  // namespace scenario
