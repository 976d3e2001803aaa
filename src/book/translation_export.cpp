/*
 * Writes each sheet's texts to a CSV file for translators and carries over the translations
 * already in it. exportTranslations takes the sheets one by one: translationLines builds fresh,
 * untranslated lines from the book, keepTranslations moves the old file's translations onto them,
 * and the result replaces the file. Lines are matched by row fingerprint and field, so work
 * follows a row that has moved.
 */
#include "book/translation_export.h"

#include <fstream>
#include <optional>

#include "book/sheet_files.h"
#include "platform/content_error.h"
#include "platform/regular_file.h"
#include "scenario/row_finder.h"
#include "scenario/row_fingerprint.h"
#include "scenario/shown_texts.h"

namespace book {
namespace {

// `taken` runs parallel to `lines`. Skipping taken lines is what keeps a second translation from
// overwriting the first.
std::optional<std::size_t> lineOf(const std::vector<TranslationLine>& lines, const std::vector<bool>& taken,
                                  auto matches) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!taken[i] && matches(lines[i])) return i;
  return std::nullopt;
}

}  // namespace

std::vector<TranslationLine> translationLines(const scenario::Entity_Sheet& book, int sheet,
                                              std::u16string_view clearPassword) {
  std::vector<TranslationLine> lines;
  const scenario::Sheet& rows = book.sheets[static_cast<std::size_t>(sheet)];
  // The last page text above the current row, given to the translator as context. It changes only
  // after the row's own lines are made, so the choices of a page get the page before it, not their
  // own.
  std::string previousPage;
  for (int r = 0; r < static_cast<int>(rows.list.size()); ++r) {
    const scenario::Param& row = rows.list[static_cast<std::size_t>(r)];
    const std::vector<scenario::ShownText> texts = scenario::shownTexts(row, sheet, clearPassword);
    if (texts.empty()) continue;
    // All texts of a row share one fingerprint, so a line is told apart by fingerprint and field
    // together.
    const std::string fingerprint = scenario::fingerprintText(scenario::fingerprintOf(book, sheet, r));
    for (const scenario::ShownText& text : texts) {
      TranslationLine& line = lines.emplace_back();
      line.fingerprint = fingerprint;
      line.sheet = rows.name;
      line.row = r + kFirstSheetRow;
      line.field = std::string(text.field);
      line.speaker = speakerOf(text.text);
      line.source = text.text;
      line.context = previousPage;
    }
    // Relies on shownTexts putting MainText first. A row that shows other texts only leaves the
    // earlier page as the context.
    if (texts.front().field == "MainText") previousPage = texts.front().text;
  }
  return lines;
}

std::vector<TranslationLine> keepTranslations(std::vector<TranslationLine> fresh,
                                              const std::vector<TranslationLine>& kept,
                                              const scenario::Entity_Sheet& book, int sheet) {
  std::vector<bool> taken(fresh.size(), false);
  std::vector<TranslationLine> gone;
  for (const TranslationLine& old : kept) {
    // Nothing to save: the fresh line already stands for this text, if the row still exists.
    if (old.translation.empty()) continue;
    std::optional<std::size_t> into = lineOf(fresh, taken, [&](const TranslationLine& l) {
      return l.fingerprint == old.fingerprint && l.field == old.field;
    });
    if (!into) {
      // The fingerprint no longer matches exactly, so the row was edited or moved. A Fallback
      // result is not taken as the same row, since the translation would land on a text it was not
      // made for.
      const std::optional<scenario::RowFingerprint> print = scenario::parseFingerprint(old.fingerprint);
      const std::optional<scenario::FoundRow> found =
          print && print->sheet == sheet ? scenario::findRow(book, *print) : std::nullopt;
      if (found && found->how != scenario::RowFound::Fallback)
        into = lineOf(fresh, taken, [&](const TranslationLine& l) {
          return l.row == found->row + kFirstSheetRow && l.field == old.field;
        });
    }
    if (!into) {
      gone.push_back(old);
      // An empty translatedFrom means the translation was made from `source`. It is written down
      // now, so that the line still says so wherever the translator moves it.
      if (gone.back().translatedFrom.empty()) gone.back().translatedFrom = old.source;
      continue;
    }
    TranslationLine& line = fresh[*into];
    taken[*into] = true;
    line.translation = old.translation;
    // The fresh line's source is today's Japanese, so the older one is kept beside it. If "A" was
    // translated and the book now says "B", the line has source "B" and translatedFrom "A", and
    // later exports keep that "A".
    line.translatedFrom = old.translatedFrom.empty() ? old.source : old.translatedFrom;
  }
  fresh.insert(fresh.end(), gone.begin(), gone.end());
  return fresh;
}

std::vector<std::filesystem::path> exportTranslations(const scenario::Entity_Sheet& book,
                                                      const std::filesystem::path& dir,
                                                      std::u16string_view clearPassword) {
  std::filesystem::create_directories(dir);
  std::vector<std::filesystem::path> written;
  for (int s = 0; s < static_cast<int>(book.sheets.size()); ++s) {
    const std::filesystem::path file = dir / sheetFileName(s, book.sheets[static_cast<std::size_t>(s)]);
    std::vector<TranslationLine> lines = translationLines(book, s, clearPassword);
    std::error_code error;
    if (std::filesystem::exists(file, error))
      lines = keepTranslations(std::move(lines),
                               readTranslationSheet(platform::readContentFile(file), file.string()), book, s);
    // Written in full beside the target and renamed over it only when that worked, so a failed
    // write leaves the translators' file as it was.
    const std::filesystem::path partial = file.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << translationCsv(lines);
      // Closed before the test, because buffered text may only reach the disk here and a failure
      // would otherwise go unseen.
      out.close();
      if (!out) throw platform::ContentError(file.string() + ": cannot be written");
    }
    std::filesystem::rename(partial, file);
    written.push_back(file);
  }
  return written;
}

}  // namespace book
