// A spreadsheet export as the book tool imports it, in one piece and in two; then the book of that sheet
// exported to a folder and imported from it again, which must give the same rows.
#include <algorithm>

#include "book/sheet_files.h"
#include "book/sheet_reader.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/rows.h"
#include "platform/content_error.h"

namespace fuzz {

void sheet(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const char delimiter = (bytes[0] & 1) != 0 ? '\t' : ',';
  const std::size_t split = static_cast<unsigned char>(bytes[1]);
  const std::string_view text = bytes.substr(2);

  scenario::Entity_Sheet book;
  std::string refused;
  try {
    book.sheets.push_back(book::parseSheet(text, "fuzz.csv", delimiter));
  } catch (const platform::ContentError& e) {
    refused = e.what();
  }
  // The reader takes its text in pieces that may split a line, a quoted cell or a character anywhere.
  try {
    book::SheetReader reader("fuzz.csv", delimiter);
    const std::size_t at = std::min(split, text.size());
    reader.feed(text.substr(0, at));
    reader.feed(text.substr(at));
    scenario::Sheet pieces = reader.finish();
    if (!refused.empty()) throw Finding("refused whole (" + refused + ") but read in two pieces");
    expectSameRows(book.sheets[0].list, pieces.list, "read in two pieces");
  } catch (const platform::ContentError& e) {
    if (refused.empty()) throw Finding(std::string("read whole but refused in two pieces: ") + e.what());
    return;
  }

  book.sheets[0].name = "Fuzz";
  const std::filesystem::path dir = scratchDir() / "sheets";
  std::filesystem::remove_all(dir);
  scenario::Entity_Sheet again;
  try {
    book::exportBook(book, dir);
    again = book::importBook(dir);
  } catch (const platform::ContentError& e) {
    throw Finding(std::string("the exported sheet is refused: ") + e.what());
  }
  if (again.sheets.size() != 1 || again.sheets[0].name != "Fuzz")
    throw Finding("the exported book came back with other sheets");
  expectSameRows(book.sheets[0].list, again.sheets[0].list, "exported and imported");
}

}  // namespace fuzz
