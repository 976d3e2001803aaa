// The book as the game loads it, then every check the book tool makes, then written out as the tool
// writes it and loaded again: the same rows.
#include "book/book_check.h"
#include "book/book_json.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/rows.h"
#include "platform/content_error.h"
#include "scenario/book_loader.h"

namespace fuzz {

void bookJson(std::string_view bytes) {
  std::shared_ptr<const scenario::Entity_Sheet> book;
  try {
    book = scenario::parseBook(bytes, "book1.json");
  } catch (const platform::ContentError&) {
    return;
  }
  book::CheckOptions options;
  options.unreachedRows = true;
  book::CheckReport report = book::checkBook(*book, options);
  for (const auto& problem : report.problems) (void)problem.text();
  (void)report.summary();

  std::shared_ptr<const scenario::Entity_Sheet> again;
  try {
    again = scenario::parseBook(book::bookJson(*book), "written.json");
  } catch (const platform::ContentError& e) {
    throw Finding(std::string("the book as written is refused: ") + e.what());
  }
  if (again->sheets.size() != book->sheets.size()) throw Finding("the book as written lost sheets");
  for (std::size_t s = 0; s < book->sheets.size(); ++s) {
    if (again->sheets[s].name != book->sheets[s].name) throw Finding("the book as written renamed a sheet");
    expectSameRows(book->sheets[s].list, again->sheets[s].list, "sheet " + std::to_string(s) + " as written");
  }
}

}  // namespace fuzz
