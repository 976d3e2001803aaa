// The translators' side: a sheet of translations read and laid on a small book, and the language book
// it makes written and read again, which must give the same book; or (first byte odd) a language book
// as the game reads it.
#include "book/language_book_json.h"
#include "book/translation_import.h"
#include "book/translation_sheet.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "scenario/language_book.h"

namespace fuzz {
namespace {

scenario::Param page(std::string text) {
  scenario::Param p;
  p.MainText = std::move(text);
  return p;
}

// A sheet of a few pages and a choice, as the seeds' fingerprints name them.
const scenario::Entity_Sheet& smallBook() {
  static const scenario::Entity_Sheet book = [] {
    scenario::Entity_Sheet b;
    b.sheets.resize(2);
    b.sheets[0].name = "Prologue";
    b.sheets[0].list = {page("春の朝。"), page("まつり「おはよう」"), page("夏の夜。")};
    b.sheets[1].name = "MTR";
    scenario::Param choice = page("選択肢");
    choice.Sentaku1 = "行く";
    choice.Sentaku2 = "行かない";
    b.sheets[1].list = {page("花火。"), choice};
    return b;
  }();
  return book;
}

void sameAgain(const scenario::LanguageBook& book, const std::string& what) {
  const std::string json = book::languageBookJson(book);
  std::shared_ptr<const scenario::LanguageBook> again;
  try {
    again = scenario::parseLanguageBook(json, "written.en.json");
  } catch (const platform::ContentError& e) {
    throw Finding(what + " as written is refused: " + e.what());
  }
  if (book::languageBookJson(*again) != json) throw Finding(what + " as written reads back otherwise");
}

}  // namespace

void translation(std::string_view bytes) {
  if (bytes.empty()) return;
  const bool languageBook = (static_cast<unsigned char>(bytes[0]) & 1) != 0;
  bytes.remove_prefix(1);
  if (languageBook) {
    std::shared_ptr<const scenario::LanguageBook> book;
    try {
      book = scenario::parseLanguageBook(bytes, "book1.en.json");
    } catch (const platform::ContentError&) {
      return;
    }
    sameAgain(*book, "the language book");
    return;
  }
  scenario::LanguageBook translated;
  translated.language = "en";
  for (const scenario::Sheet& sheet : smallBook().sheets) translated.sheets.push_back({sheet.name, {}});
  std::vector<std::string> warnings;
  try {
    book::addTranslations(translated.sheets[1], book::readTranslationSheet(bytes, "1_MTR.csv"), smallBook(),
                          1, u"はるのゆめ", "1_MTR.csv", warnings);
  } catch (const platform::ContentError&) {
    return;
  }
  sameAgain(translated, "the sheet's language book");
}

}  // namespace fuzz
