// book/book_json.h — writes the book in the form the game loads (book1.json).
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "scenario/entity_sheet.h"

namespace book {

// The same book always gives the same bytes: every field of every row, in the authored field order,
// one row per line so that a changed page shows as a changed line; Japanese stays as it is.
std::string bookJson(const scenario::Entity_Sheet& book);
// The same bytes, row by row, so that a large book is never held twice.
void writeBookJson(std::ostream& out, const scenario::Entity_Sheet& book);
// Writes the book to `file`, whole or not at all: the game never reads a half-written one. Throws
// platform::ContentError or std::filesystem::filesystem_error when it cannot be written.
void saveBook(const std::filesystem::path& file, const scenario::Entity_Sheet& book);

// Writes `file` (and the folders above it) through a ".partial" file beside it, renamed over it once
// whole, so that a reader never finds half a book. Throws platform::ContentError when it cannot be written.
void saveThroughPartial(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write);

}  // namespace book
