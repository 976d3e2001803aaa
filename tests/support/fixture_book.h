// tests/support/fixture_book.h — a small scenario book written by the test: nine sheets of empty
// rows, with the rows a case needs filled in.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

class FixtureBook {
 public:
  // Every sheet gets `rows` empty rows; heroine sheets need more for their later chapters.
  explicit FixtureBook(int rows = 700);

  // Sets one field of row `row` of sheet `sheet`: FixtureBook().row(1, 40, {{"ManageScene", "Jump3"}}).
  FixtureBook& row(int sheet, int row, const nlohmann::json& fields);
  // Writes the book to a file in `dir` and returns its path.
  std::filesystem::path write(const std::filesystem::path& dir) const;

 private:
  nlohmann::json book_;
};

}  // namespace testing_support
