/*
 * Moves translations between the book and the sheets translators fill in, and checks them. Export
 * and import both go by the content's book1.json for their default paths. checkTranslation works
 * on what languageBookToCheck finds, measures the translated texts in the game's boxes and writes
 * its findings to the caller's stream. The clear password from the content's settings goes into
 * all three.
 */
#include "app/book_translate.h"

#include <iostream>

#include "app/book_text_fit.h"
#include "book/language_book_json.h"
#include "book/text_fit.h"
#include "book/translation_check.h"
#include "book/translation_export.h"
#include "book/translation_import.h"
#include "scenario/book_loader.h"
#include "state/settings.h"

namespace {

std::u16string clearPassword(const std::filesystem::path& content) {
  return state::loadSettings(content / "settings.json").clearPassword;
}

}  // namespace

// Expects the action to be export or import, as parse has made sure; anything but export is taken
// as import. Failures are left to main as exceptions.
int runTranslate(const TranslateArguments& args) {
  const std::string code(platform::languageCode(args.language));
  const std::filesystem::path bookFile = args.content / "book1.json";
  if (args.action == "export") {
    const std::filesystem::path file = args.input.value_or(bookFile.string());
    const std::filesystem::path dir = args.output.value_or(book::translationDir(bookFile, code).string());
    const auto book = scenario::loadBook(file);
    const auto written = book::exportTranslations(*book, dir, clearPassword(args.content));
    std::cout << "exported the texts of " << written.size() << " sheets to translate into " << dir.string()
              << '\n';
    return 0;
  }
  const std::filesystem::path dir = args.input.value_or(book::translationDir(bookFile, code).string());
  const std::filesystem::path file = args.output.value_or(book::languageBookFile(bookFile, code).string());
  // Import lays the translations on the content's own book, whatever folder or output file was
  // given.
  const auto book = scenario::loadBook(bookFile);
  std::vector<std::string> warnings;
  const scenario::LanguageBook translated =
      book::importTranslations(dir, *book, code, clearPassword(args.content), warnings);
  for (const std::string& warning : warnings) std::cout << warning << '\n';
  book::saveLanguageBook(file, translated);
  std::size_t rows = 0;
  for (const auto& sheet : translated.sheets) rows += sheet.rows.size();
  std::cout << "imported the translations of " << rows << " rows into " << file.string() << '\n';
  return 0;
}

// Returns the number of errors and adds to warnings without resetting it, so the caller can pass a
// count it has already begun.
int checkTranslation(const std::filesystem::path& bookFile, const std::filesystem::path& content,
                     const scenario::Entity_Sheet& book, platform::Language language, int textSize,
                     std::ostream& out, int& warnings) {
  const std::string code(platform::languageCode(language));
  const std::u16string password = clearPassword(content);
  const book::LanguageBookToCheck checked = book::languageBookToCheck(bookFile, book, code, password);
  for (const std::string& warning : checked.warnings) out << warning << '\n';
  if (!checked.found) {
    out << code << ": no translation: neither " << book::translationDir(bookFile, code).string() << " nor "
        << book::languageBookFile(bookFile, code).string() << '\n';
    // Having no translation yet is told but is not an error.
    return 0;
  }
  if (checked.stale)
    out << code << ": warning: " << book::languageBookFile(bookFile, code).string() << " is not what "
        << book::translationDir(bookFile, code).string()
        << " builds: checked what it builds (yamitsubaki-book translate import --lang " << code
        << " writes it)\n";
  // Made only once there is a translation to measure, as it reads the route scenes.
  WindowTextFit textFit(content);
  textFit.fit().textSize = textSize;
  const book::TranslationReport report =
      book::checkTranslations(book, checked.book, password, &textFit.fit());
  for (const std::string& line : report.countLines(code)) out << line << '\n';
  int errors = 0;
  for (const book::Problem& problem : report.problems) {
    out << code << ": " << problem.text() << '\n';
    (problem.severity == book::Severity::Error ? errors : warnings) += 1;
  }
  // A stale language book counts as one warning, on top of those from reading the translation:
  // stale with two such warnings adds three.
  warnings += checked.stale ? 1 : 0;
  warnings += static_cast<int>(checked.warnings.size());
  out << report.summary(code) << '\n';
  return errors;
}
