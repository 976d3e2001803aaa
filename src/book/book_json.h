// book/book_json.h — writes the book in the form the game loads (book1.json).
#pragma once

#include <filesystem>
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

}  // namespace book
