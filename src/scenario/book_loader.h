// scenario/book_loader.h — reads the JSON form of the scenario book, or the compact image made from it.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "scenario/entity_sheet.h"

namespace platform {
class Log;
}

namespace scenario {

// Throws platform::ContentError naming the file, sheet, row and field: a field of the wrong type, a
// number that is not a 32-bit integer, text that is not UTF-8, an unknown field or a missing "sheets".
// A missing field takes its default.
std::shared_ptr<const Entity_Sheet> loadBook(const std::filesystem::path& file);
std::shared_ptr<const Entity_Sheet> parseBook(std::string_view json, const std::string& fileName);

// The same book, taken from the image beside `file` (book_image.h) where that was made from this very
// file: the game's start need not parse the JSON. An image that cannot be taken is said in `log`, and
// the JSON is parsed; without one the JSON is parsed and nothing said.
std::shared_ptr<const Entity_Sheet> loadBookPreferringImage(const std::filesystem::path& file,
                                                            platform::Log& log);

}  // namespace scenario
