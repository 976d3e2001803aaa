/*
 * Turns the translators' sheet files back into a language book. importTranslations reads the files
 * in order and passes each one's lines to addTranslations, which finds the row a line belongs to
 * now and files its text under that row and field. Lines that cannot be understood are errors,
 * gathered over all files and thrown together; lines whose place in the book is gone are warnings
 * and are left out. languageBookToCheck chooses between the sheets and the finished JSON file, and
 * tells whether the two still agree.
 */
#include "book/translation_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "book/language_book_json.h"
#include "book/sheet_files.h"
#include "platform/content_error.h"
#include "platform/regular_file.h"
#include "scenario/row_finder.h"
#include "scenario/row_fingerprint.h"
#include "scenario/shown_texts.h"

namespace book {
namespace {

std::string at(const std::string& fileName, const TranslationLine& line) {
  return fileName + ":" + std::to_string(line.line) + ": ";
}

// The row `line` translates in `book`, or none where it is gone.
std::optional<int> rowOf(const TranslationLine& line, const scenario::RowFingerprint& print,
                         const scenario::Entity_Sheet& book) {
  // The common case, a row unchanged and still in its place, is settled without a search.
  if (scenario::fingerprintText(scenario::fingerprintOf(book, print.sheet, print.row)) == line.fingerprint)
    return print.row;
  const std::optional<scenario::FoundRow> found = scenario::findRow(book, print);
  // A fallback row is no proof that it is the same row, so the line counts as gone, as it does in
  // keepTranslations.
  if (!found || found->how == scenario::RowFound::Fallback) return std::nullopt;
  return found->row;
}

}  // namespace

// `into` is changed only at the very end, so a sheet with errors leaves it as it was. Warnings are
// added as they come up and stay in the list even if the call then throws.
void addTranslations(scenario::LanguageBook::Sheet& into, const std::vector<TranslationLine>& lines,
                     const scenario::Entity_Sheet& book, int sheet, std::u16string_view clearPassword,
                     const std::string& fileName, std::vector<std::string>& warnings) {
  // Keyed by row, so that the rows come out in ascending order, one entry each, whatever the order
  // of the lines. Rows already in `into` go in first, and their texts win over new ones.
  std::map<int, scenario::TranslatedRow> rows;
  for (const scenario::TranslatedRow& row : into.rows) rows.emplace(row.row, row);
  std::string errors;
  const auto& list = book.sheets[static_cast<std::size_t>(sheet)].list;
  for (const TranslationLine& line : lines) {
    if (line.translation.empty()) continue;
    const std::optional<scenario::RowFingerprint> print = scenario::parseFingerprint(line.fingerprint);
    if (!print) {
      errors += at(fileName, line) + "fingerprint \"" + line.fingerprint +
                "\" is not one that export writes: copy it back from the exported sheet\n";
      continue;
    }
    // The row number is used on this sheet's list below, so a line from another sheet would end up
    // on an unrelated row.
    if (print->sheet != sheet) {
      errors += at(fileName, line) + "fingerprint \"" + line.fingerprint + "\" is of sheet " +
                std::to_string(print->sheet) + ", this file is sheet " + std::to_string(sheet) + '\n';
      continue;
    }
    // Gives the member of TranslatedRow that holds the named field, used below to reach the right
    // text without a case for each name.
    const scenario::TranslatedField* field = scenario::translatedField(line.field);
    if (field == nullptr) {
      errors +=
          at(fileName, line) + "field \"" + line.field + "\" is none of MainText, Sentaku1, Sentaku2, Else\n";
      continue;
    }
    const std::optional<int> row = rowOf(line, *print, book);
    if (!row) {
      warnings.push_back(at(fileName, line) + "warning: its row (spreadsheet row " +
                         std::to_string(line.row) +
                         ") is no longer in the book: kept in the sheet, left out of the language book");
      continue;
    }
    const std::vector<scenario::ShownText> shown =
        scenario::shownTexts(list[static_cast<std::size_t>(*row)], sheet, clearPassword);
    // The row was found but may have changed its kind, for instance from a choice page to a plain
    // one that shows no Sentaku1.
    if (std::none_of(shown.begin(), shown.end(),
                     [&](const scenario::ShownText& text) { return text.field == line.field; })) {
      warnings.push_back(at(fileName, line) + "warning: row " + std::to_string(*row + kFirstSheetRow) +
                         " shows no " + line.field +
                         " now: kept in the sheet, left out of the language book");
      continue;
    }
    // Creates the entry if the row is new. It comes after every check that can reject the line, so
    // no row without a text gets into the book.
    scenario::TranslatedRow& translated = rows[*row];
    translated.row = *row;
    std::optional<scenario::TranslatedText>& text = translated.*(field->member);
    if (text) {
      warnings.push_back(at(fileName, line) + "warning: " + line.field + " of row " +
                         std::to_string(*row + kFirstSheetRow) +
                         " is translated twice: the first translation is kept");
      continue;
    }
    // Stores the Japanese the translation was made from, not what the book says today;
    // checkTranslations compares the two to find stale texts.
    text = scenario::TranslatedText{line.translation,
                                    line.translatedFrom.empty() ? line.source : line.translatedFrom};
  }
  if (!errors.empty()) {
    // Each message ends in a line break; the last is dropped, as importTranslations puts its own
    // between files.
    errors.pop_back();
    throw platform::ContentError(errors);
  }
  into.rows.clear();
  for (auto& entry : rows) into.rows.push_back(std::move(entry.second));
}

scenario::LanguageBook importTranslations(const std::filesystem::path& dir,
                                          const scenario::Entity_Sheet& book, std::string_view language,
                                          std::u16string_view clearPassword,
                                          std::vector<std::string>& warnings) {
  scenario::LanguageBook translated;
  translated.language = std::string(language);
  // Every sheet of the book gets its entry, even without a file, so that sheet numbers agree in
  // both books and translated.sheets[s] below exists.
  for (const scenario::Sheet& sheet : book.sheets) translated.sheets.push_back({sheet.name, {}});
  const std::vector<std::filesystem::path> files = sheetFiles(dir);
  std::string errors;
  for (std::size_t s = 0; s < files.size(); ++s) {
    const std::string fileName = files[s].string();
    // A file's position in the list is its sheet number, so files past the book's last sheet have
    // nowhere to go.
    if (s >= book.sheets.size()) {
      warnings.push_back(fileName + ": warning: the book has no sheet " + std::to_string(s) + ": left out");
      continue;
    }
    // Caught for each file, so that one run reports the errors of all of them. The partly filled
    // book is never returned, because the gathered errors are thrown after the loop.
    try {
      const std::vector<TranslationLine> lines =
          readTranslationSheet(platform::readContentFile(files[s]), fileName);
      addTranslations(translated.sheets[s], lines, book, static_cast<int>(s), clearPassword, fileName,
                      warnings);
    } catch (const platform::ContentError& e) {
      errors += std::string(errors.empty() ? "" : "\n") + e.what();
    }
  }
  if (!errors.empty()) throw platform::ContentError(errors);
  return translated;
}

// For "data/book.json" and "en" this is "data/book-en"; the "book-" is fixed and does not follow
// the book file's name.
std::filesystem::path translationDir(const std::filesystem::path& bookFile, std::string_view language) {
  return bookFile.parent_path() / ("book-" + std::string(language));
}

// replace_extension supplies the dot, so "data/book.json" with "en" becomes "data/book.en.json".
std::filesystem::path languageBookFile(const std::filesystem::path& bookFile, std::string_view language) {
  std::filesystem::path file = bookFile;
  file.replace_extension(std::string(language) + ".json");
  return file;
}

// The sheets win over the JSON file where both exist, as the file is made from them. Errors in the
// sheets are thrown on to the caller and do not lead to the file being used.
LanguageBookToCheck languageBookToCheck(const std::filesystem::path& bookFile,
                                        const scenario::Entity_Sheet& book, std::string_view language,
                                        std::u16string_view clearPassword) {
  LanguageBookToCheck checked;
  std::error_code error;
  const std::filesystem::path dir = translationDir(bookFile, language);
  const std::filesystem::path file = languageBookFile(bookFile, language);
  const bool hasFile = std::filesystem::exists(file, error);
  if (std::filesystem::is_directory(dir, error)) {
    checked.book = importTranslations(dir, book, language, clearPassword, checked.warnings);
    checked.fromSheets = checked.found = true;
    // Stale when the file is missing or differs in any byte from what these sheets would give now.
    // The test for a missing file must come first, as it keeps the read from being tried.
    checked.stale = !hasFile || platform::readContentFile(file) != languageBookJson(checked.book);
  } else if (hasFile) {
    checked.book = *scenario::loadLanguageBook(file);
    checked.found = true;
  }
  return checked;
}

}  // namespace book
