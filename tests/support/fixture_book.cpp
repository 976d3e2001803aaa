/*
 * Keeps the book as one JSON tree that the constructor fills with numbered rows, row() edits and
 * write() dumps to disk, so edits made after write() are not in the file.
 */
#include "support/fixture_book.h"

#include "support/files.h"

namespace testing_support {

FixtureBook::FixtureBook(int rows) {
  // The position is the sheet number row() takes: 1 is MTR.
  static const char* kNames[] = {"Prologue", "MTR", "MHM", "MEK", "AYM", "NNN", "TEA", "YKM", "GRD"};
  book_["sheets"] = nlohmann::json::array();
  for (const char* name : kNames) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) list.push_back({{"Index", i}});
    book_["sheets"].push_back({{"name", name}, {"list", list}});
  }
}

FixtureBook& FixtureBook::row(int sheet, int row, const nlohmann::json& fields) {
  for (const auto& [key, value] : fields.items()) book_["sheets"][sheet]["list"][row][key] = value;
  return *this;
}

std::filesystem::path FixtureBook::write(const std::filesystem::path& dir) const {
  std::filesystem::create_directories(dir);
  auto path = dir / "book1.json";
  writeFile(path, book_.dump());
  return path;
}

}  // namespace testing_support
