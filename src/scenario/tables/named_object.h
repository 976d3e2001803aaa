// scenario/tables/named_object.h — a name a row can hold and the stage object it switches on.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/word_table.h"

namespace scenario {

struct NamedObject {
  std::string_view name;
  std::string_view object;
};

constexpr std::optional<std::string_view> findObject(std::span<const NamedObject> table,
                                                     std::string_view name) {
  const std::optional<NamedObject> entry = platform::lookup(table, name, &NamedObject::name);
  return entry ? std::optional(entry->object) : std::nullopt;
}

}  // namespace scenario
