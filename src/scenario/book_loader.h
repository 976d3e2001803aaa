// scenario/book_loader.h — reads the JSON form of the scenario book.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "scenario/entity_sheet.h"

namespace scenario {

// Throws platform::ContentError naming the file, sheet, row and field: a field of the wrong type, a
// number that is not a 32-bit integer, text that is not UTF-8, an unknown field or a missing "sheets".
// A missing field takes its default.
std::shared_ptr<const Entity_Sheet> loadBook(const std::filesystem::path& file);
std::shared_ptr<const Entity_Sheet> parseBook(std::string_view json, const std::string& fileName);

}  // namespace scenario
