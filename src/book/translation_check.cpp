/*
 * Compares a translated language book with the Japanese book and sums up the result.
 * checkTranslations goes through the texts each row shows, looks up the translation of each, and
 * counts the missing ones while collecting stale and faulty ones as problems. If it is given a
 * TextFit, it then runs checkTextFit over the translated texts through the Translated adapter,
 * into the same problem list. countLines and summary only turn the finished report into words.
 */
#include "book/translation_check.h"

#include <algorithm>

#include "book/problem_list.h"
#include "book/text_fit.h"
#include "scenario/shown_texts.h"

namespace book {
namespace {

// The rows named after a sheet's count: enough to find where to go on.
constexpr std::size_t kRowsNamed = 5;

// Lets checkTextFit lay out the translations in the book's place. It keeps a reference, so the
// language book must outlive it. A field without a translation gives none, which leaves
// untranslated texts out of the layout check.
class Translated final : public ShownInstead {
 public:
  explicit Translated(const scenario::LanguageBook& book) : book_(book) {}
  std::optional<std::string> text(int sheet, int row, std::string_view field) const override {
    const scenario::TranslatedText* text = scenario::translationOf(book_, sheet, row, field);
    return text ? std::optional<std::string>(text->text) : std::nullopt;
  }

 private:
  const scenario::LanguageBook& book_;
};

// Long texts cut, so that a stale line stays readable.
std::string quoted(const std::string& text) {
  constexpr std::size_t kShown = 60;
  return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "…" : text) + "\"";
}

}  // namespace

TranslationReport checkTranslations(const scenario::Entity_Sheet& book,
                                    const scenario::LanguageBook& translated,
                                    std::u16string_view clearPassword, TextFit* fit) {
  TranslationReport report;
  ProblemList problems(book);
  for (int s = 0; s < static_cast<int>(book.sheets.size()); ++s) {
    const scenario::Sheet& sheet = book.sheets[static_cast<std::size_t>(s)];
    // The reference into report.sheets holds only until the next emplace_back, so it must not be
    // kept beyond this round of the loop.
    TranslationReport::SheetCount& count = report.sheets.emplace_back();
    count.sheet = s;
    count.name = sheet.name;
    for (int r = 0; r < static_cast<int>(sheet.list.size()); ++r) {
      const scenario::Param& row = sheet.list[static_cast<std::size_t>(r)];
      // Set once per row, so that a row is listed once however many of its texts are missing: a
      // choice page lacking three texts adds 3 to untranslatedTexts but one row to `untranslated`.
      bool untranslated = false;
      for (const scenario::ShownText& text : scenario::shownTexts(row, s, clearPassword)) {
        ++count.texts;
        const scenario::TranslatedText* t = scenario::translationOf(translated, s, r, text.field);
        if (t == nullptr) {
          untranslated = true;
          ++count.untranslatedTexts;
          continue;
        }
        // A stale translation is still in use, so this is a warning and the checks below go on
        // with it.
        if (t->from != text.text)
          problems.warning(
              s, r, text.field,
              "stale translation: made from " + quoted(t->from) + ", the book now says " + quoted(text.text));
        // An empty piece means there is nothing to hand out in this row. Otherwise the translation
        // must contain the piece unchanged, as one unbroken run.
        const std::string piece = scenario::passwordPieceOf(row, s, clearPassword);
        if (!piece.empty() && t->text.find(piece) == std::string::npos)
          problems.error(s, r, text.field,
                         "the translation drops the clear password's piece \"" + piece +
                             "\": the closing message must hand it out as the Japanese does");
      }
      if (untranslated) count.untranslated.push_back(r);
    }
  }
  if (fit != nullptr) {
    const Translated instead(translated);
    checkTextFit(book, *fit, problems, &instead);
  }
  // Taken only now, so that the layout problems are in the list as well.
  report.problems = problems.take();
  return report;
}

std::vector<std::string> TranslationReport::countLines(std::string_view language) const {
  std::vector<std::string> lines;
  for (const SheetCount& count : sheets) {
    std::string line = std::string(language) + ": " + std::to_string(count.sheet) + " (" + count.name +
                       "): " + std::to_string(count.untranslatedTexts) + " of " +
                       std::to_string(count.texts) + " texts untranslated";
    // Names the first kRowsNamed rows; with 7 such rows, five are named and the " …" below stands
    // for the other two.
    for (std::size_t i = 0; i < count.untranslated.size() && i < kRowsNamed; ++i)
      line += (i == 0 ? ", first at " : ", ") + std::to_string(count.sheet) + " (" + count.name +
              "):" + std::to_string(count.untranslated[i]);
    if (count.untranslated.size() > kRowsNamed) line += " …";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string TranslationReport::summary(std::string_view language) const {
  int texts = 0, untranslated = 0, stale = 0, errors = 0;
  for (const SheetCount& count : sheets) {
    texts += count.texts;
    untranslated += count.untranslatedTexts;
  }
  // Whatever is not an error counts as stale. That holds while stale translations are the only
  // warnings checkTranslations collects; another kind of warning would need a count of its own
  // here.
  for (const Problem& problem : problems) (problem.severity == Severity::Error ? errors : stale) += 1;
  return std::string(language) + ": " + std::to_string(texts - untranslated) + " of " +
         std::to_string(texts) + " texts translated, " + std::to_string(stale) + " stale, " +
         std::to_string(errors) + (errors == 1 ? " error" : " errors");
}

}  // namespace book
