// The story's translation sheets: export, the translators' edits, import, and what check says of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/language_book_json.h"
#include "book/translation_check.h"
#include "book/translation_export.h"
#include "book/translation_import.h"
#include "book/translation_sheet.h"
#include "platform/content_error.h"
#include "scenario/book_loader.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;

// Holds a small book1.json and the same translation sheets in three forms: as exported, and as
// saved again from a spreadsheet with and without extra quoting.
const std::filesystem::path kFixture = std::filesystem::path(YAMI_SOURCE_DIR) / "tests/book/translate";
// The closing message of sheet 1 gives away the first letter, は, which is the piece the tests
// below look for.
constexpr std::u16string_view kPassword = u"はるのゆめ";

scenario::Param page(std::string text) {
  scenario::Param p;
  p.MainText = std::move(text);
  return p;
}

// A prologue of three pages and a route with a choice, an ending line and the closing message.
scenario::Entity_Sheet smallBook() {
  // The row numbers in the tests rest on this layout. Sheet 0 has pages at rows 0 to 2; sheet 1
  // has a page at 0, the choice at 1, the ending line at 2 and the closing message at 3. That
  // makes 3 + 5 = 8 texts to translate, since the choice counts for its two labels and not for its
  // marker page.
  scenario::Entity_Sheet book;
  book.sheets.resize(2);
  book.sheets[0].name = "Prologue";
  book.sheets[0].list = {page("春の朝。"), page("まつり「おはよう」"), page("夏の夜。")};
  book.sheets[1].name = "MTR";
  scenario::Param choice = page("選択肢");
  choice.Sentaku1 = "行く";
  choice.Sentaku2 = "行かない";
  scenario::Param line;
  line.Else = "花火の音が、遠くで鳴りやんだ。";
  scenario::Param closing;
  closing.Else = "THANK YOU FOR PLAYING!!";
  book.sheets[1].list = {page("花火。"), choice, line, closing};
  return book;
}

// The line of `lines` for `field` of book row `row`.
book::TranslationLine& lineOf(std::vector<book::TranslationLine>& lines, int row, std::string_view field) {
  // Translation lines carry spreadsheet rows, so a book row is shifted before comparing: book row
  // 0 is spreadsheet row 2, below the header. The result refers into the caller's vector, which
  // lets a test write a translation straight into it.
  for (book::TranslationLine& line : lines)
    if (line.row == row + book::kFirstSheetRow && line.field == field) return line;
  // A wrong row or field in a test ends it here with a message, as there is no line to refer to.
  throw std::runtime_error("no line for row " + std::to_string(row) + " " + std::string(field));
}

// Fresh lines for one sheet, with the translations still empty; tests fill in the ones they need.
std::vector<book::TranslationLine> exported(const scenario::Entity_Sheet& book, int sheet) {
  return book::translationLines(book, sheet, kPassword);
}

// The lines read back from what export wrote, as a translator's file comes back.
std::vector<book::TranslationLine> reread(const std::vector<book::TranslationLine>& lines) {
  return book::readTranslationSheet(book::translationCsv(lines), "sheet.csv");
}

// Builds an English book from one sheet's lines. They go through CSV text first, so each test that
// imports also covers the writing and reading of the file. Warnings are handed back through the
// last parameter for the test to judge.
scenario::LanguageBook imported(const std::vector<book::TranslationLine>& lines,
                                const scenario::Entity_Sheet& book, int sheet,
                                std::vector<std::string>& warnings) {
  scenario::LanguageBook translated;
  translated.language = "en";
  // Every sheet of the book gets an empty counterpart in the same order, so that sheet indices
  // agree in both books. Sheets other than the imported one stay untranslated.
  for (const scenario::Sheet& s : book.sheets) translated.sheets.push_back({s.name, {}});
  book::addTranslations(translated.sheets[static_cast<std::size_t>(sheet)], reread(lines), book, sheet,
                        kPassword, "sheet.csv", warnings);
  return translated;
}

TEST(TranslationSheet, ListsEveryTextAReaderSeesWithItsSpeakerAndThePageBefore) {
  const scenario::Entity_Sheet book = smallBook();
  const std::vector<book::TranslationLine> prologue = exported(book, 0);
  ASSERT_EQ(prologue.size(), 3u);
  // The speaker is taken from the page's own text, the name before the opening 「; a page without
  // one has an empty speaker.
  EXPECT_EQ(prologue[1].speaker, "まつり");
  EXPECT_EQ(prologue[1].context, "春の朝。");
  EXPECT_EQ(prologue[1].row, 3);  // the spreadsheet row: the header is row 1
  EXPECT_EQ(prologue[0].speaker, "");

  std::vector<book::TranslationLine> route = exported(book, 1);
  std::vector<std::string> fields;
  // Field and row are joined into one string so that a single comparison checks which texts are
  // listed and in what order.
  for (const auto& line : route) fields.push_back(line.field + "@" + std::to_string(line.row));
  // The choice page's marker is never seen, its labels are.
  EXPECT_THAT(fields, testing::ElementsAre("MainText@2", "Sentaku1@3", "Sentaku2@3", "Else@4", "Else@5"));
  // The book's row holds only the first line. Export adds the one with the password's piece, so
  // translators see the message as the reader does.
  EXPECT_EQ(lineOf(route, 3, "Else").source, "THANK YOU FOR PLAYING!!\nクリアパスワード1『は』");
}

TEST(TranslationSheet, ExportImportRoundTripKeepsEveryTranslationAndItsSource) {
  const scenario::Entity_Sheet book = smallBook();
  std::vector<book::TranslationLine> lines = exported(book, 1);
  // The comma, the quotes and the line break each have a meaning in CSV, so this text survives
  // only if the cell is quoted on writing and unquoted on reading.
  lineOf(lines, 0, "MainText").translation = "Fireworks, \"at last\";\nand a second line.";
  lineOf(lines, 1, "Sentaku2").translation = "Stay";
  std::vector<std::string> warnings;
  const scenario::LanguageBook translated = imported(lines, book, 1, warnings);
  EXPECT_THAT(warnings, testing::IsEmpty());
  const scenario::TranslatedText* text = scenario::translationOf(translated, 1, 0, "MainText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Fireworks, \"at last\";\nand a second line.");
  // The Japanese text is stored beside the translation; comparing it with the book later is what
  // shows a translation to be stale.
  EXPECT_EQ(text->from, "花火。");
  // A text left empty in the sheet gets no entry at all, so looking it up gives null and not an
  // empty string.
  EXPECT_EQ(scenario::translationOf(translated, 1, 1, "Sentaku1"), nullptr);
  ASSERT_NE(scenario::translationOf(translated, 1, 1, "Sentaku2"), nullptr);

  // What the game loads is what was written, and exporting again over the sheet changes nothing.
  const std::string json = book::languageBookJson(translated);
  EXPECT_EQ(book::languageBookJson(*scenario::parseLanguageBook(json, "book1.en.json")), json);
  // Exporting again starts from empty lines and takes the translations over from the earlier
  // sheet. The Japanese they were made from comes along in its own column.
  const auto again = book::keepTranslations(exported(book, 1), reread(lines), book, 1);
  EXPECT_EQ(again[0].translation, lines[0].translation);
  EXPECT_EQ(again[0].translatedFrom, "花火。");
}

// What a spreadsheet does to a file it opens and saves again as CSV UTF-8 changes nothing imported.
TEST(TranslationSheet, FilesSavedAgainByCalcImportToTheSameBook) {
  const auto book = scenario::loadBook(kFixture / "book1.json");
  // Imports a whole folder and returns the result as JSON, so that folders can be compared as
  // text. No folder may cause a warning.
  auto languageBook = [&](const std::filesystem::path& dir) {
    std::vector<std::string> warnings;
    const std::string json =
        book::languageBookJson(book::importTranslations(dir, *book, "en", kPassword, warnings));
    EXPECT_THAT(warnings, testing::IsEmpty()) << dir;
    return json;
  };
  const std::string written = languageBook(kFixture / "exported");
  // These two make sure that the text the other folders are compared with holds real translations;
  // without them, imports that all came out empty would also be equal.
  EXPECT_THAT(written, HasSubstr("Stay, 3 more days"));
  EXPECT_THAT(written, HasSubstr("Clear password 1『は』"));
  EXPECT_EQ(languageBook(kFixture / "calc"), written);
  EXPECT_EQ(languageBook(kFixture / "calc-quoted"), written);

  // A byte-order mark and CR line ends, as other spreadsheets write them.
  testing_support::TempDir other;
  for (const char* name : {"0_Prologue.csv", "1_MTR.csv"}) {
    std::string text = testing_support::readFile(kFixture / "calc" / name);
    std::string crs;
    // Each line feed becomes a lone carriage return, those inside quoted cells included. The
    // reader must take it as a line end, and the result must still equal the import of the
    // exported files.
    for (char c : text) crs += c == '\n' ? '\r' : c;
    testing_support::writeFile(other.path() / name, "\xEF\xBB\xBF" + crs);
  }
  EXPECT_EQ(languageBook(other.path()), written);
}

// An author rewrites a page and adds one above it: the translation follows its row, keeps the
// Japanese it was made from, and check calls it stale with both texts.
TEST(TranslationSheet, ATranslationFollowsItsRowThroughAnEditAndIsStale) {
  const scenario::Entity_Sheet before = smallBook();
  std::vector<book::TranslationLine> lines = exported(before, 0);
  lineOf(lines, 1, "MainText").translation = "Matsuri: \"Morning.\"";
  lineOf(lines, 2, "MainText").translation = "A summer night.";

  scenario::Entity_Sheet after = before;
  auto& rows = after.sheets[0].list;
  // The edit comes before the insertion, while the page is still at row 1. The new page then moves
  // it to row 2 and the summer page from row 2 to row 3.
  rows[1].MainText = "まつり「おはよう！」";
  rows.insert(rows.begin(), page("序。"));
  const std::vector<book::TranslationLine> kept =
      book::keepTranslations(exported(after, 0), reread(lines), after, 0);
  // A copy, because lineOf takes a vector it may hand out for writing, and the kept lines are
  // imported unchanged below.
  std::vector<book::TranslationLine> keptLines = kept;
  const book::TranslationLine& edited = lineOf(keptLines, 2, "MainText");
  EXPECT_EQ(edited.translation, "Matsuri: \"Morning.\"");
  // The two columns now differ: the source is what the book says today, the other what the
  // translator worked from.
  EXPECT_EQ(edited.source, "まつり「おはよう！」");
  EXPECT_EQ(edited.translatedFrom, "まつり「おはよう」");
  EXPECT_EQ(lineOf(keptLines, 3, "MainText").translation, "A summer night.");
  // The new first page must not inherit a translation from the page that held row 0 before.
  EXPECT_EQ(lineOf(keptLines, 0, "MainText").translation, "");

  std::vector<std::string> warnings;
  const scenario::LanguageBook translated = imported(kept, after, 0, warnings);
  const book::TranslationReport report = book::checkTranslations(after, translated, kPassword, nullptr);
  // Only the rewritten page is reported. The summer page moved as well, but its text is the same,
  // so its translation is not stale.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].severity, book::Severity::Warning);
  // Problems count book rows from 0, so this is spreadsheet row 4.
  EXPECT_EQ(report.problems[0].row, 2);
  EXPECT_THAT(report.problems[0].text(),
              HasSubstr("stale translation: made from \"まつり「おはよう」\", the book "
                        "now says \"まつり「おはよう！」\""));
}

TEST(TranslationSheet, ARowGoneIsAWarningAndItsTranslationStaysInTheSheet) {
  const scenario::Entity_Sheet before = smallBook();
  std::vector<book::TranslationLine> lines = exported(before, 0);
  lineOf(lines, 1, "MainText").translation = "Matsuri: \"Morning.\"";
  scenario::Entity_Sheet after = before;
  after.sheets[0].list.erase(after.sheets[0].list.begin() + 1);

  const std::vector<book::TranslationLine> kept =
      book::keepTranslations(exported(after, 0), reread(lines), after, 0);
  ASSERT_EQ(kept.size(), 3u);  // the two pages left, and the gone one's translation at the end
  // Taken from the end and not through lineOf: the gone line keeps its old spreadsheet row 3,
  // which the summer page now has too, and lineOf would find that one first.
  EXPECT_EQ(kept.back().translation, "Matsuri: \"Morning.\"");
  std::vector<std::string> warnings;
  const scenario::LanguageBook translated = imported(kept, after, 0, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0],
              HasSubstr("sheet.csv:4: warning: its row (spreadsheet row 3) is no longer in the book"));
  // The gone translation is not attached to another row, and the two remaining pages have none, so
  // the sheet stays empty.
  EXPECT_THAT(translated.sheets[0].rows, testing::IsEmpty());
}

// A sheet's full text with one mistake, and the part of the error message that must name the file,
// the line and the mistake.
struct BadSheetCase {
  std::string name;
  std::string text;
  std::string message;
};

class BadTranslationSheet : public testing::TestWithParam<BadSheetCase> {};

TEST_P(BadTranslationSheet, NamesTheFileAndLine) {
  const scenario::Entity_Sheet book = smallBook();
  std::vector<std::string> warnings;
  scenario::LanguageBook translated;
  translated.sheets.resize(2);
  try {
    // Reading and adding share one try block, so a case passes whichever of the two steps finds
    // its mistake.
    book::addTranslations(translated.sheets[0], book::readTranslationSheet(GetParam().text, "0_Prologue.csv"),
                          book, 0, kPassword, "0_Prologue.csv", warnings);
    // Reached only when neither step throws. FAIL records the failure and returns from the test
    // without throwing, so the catch below does not see it.
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// All nine columns. The rows in the cases fill them in this order, with empty cells for speaker,
// context and translated_from.
const std::string kHeader =
    "fingerprint,sheet,row,field,speaker,source,context,translation,translated_from\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTranslationSheet,
    testing::Values(
        BadSheetCase{"MissingColumn", "fingerprint,sheet,row,field,source,translated_from\n",
                     "0_Prologue.csv:1: no column \"translation\""},
        BadSheetCase{"WrongFingerprint", kHeader + "\n1:0:x,Prologue,2,MainText,,春の朝。,,Spring.,\n",
                     "0_Prologue.csv:3: fingerprint \"1:0:x\" is not one that export writes"},
        BadSheetCase{"UnclosedQuote", kHeader + "1:0:0:0:0:0:0:0,Prologue,2,MainText,,\"春,,Spring.,\n",
                     "0_Prologue.csv:2: a quoted cell is never closed"},
        BadSheetCase{"RowNotANumber", kHeader + "1:0:0:0:0:0:0:0,Prologue,two,MainText,,春,,Spring.,\n",
                     "0_Prologue.csv:2: row \"two\" is no spreadsheet row number"},
        BadSheetCase{"UnknownField", kHeader + "1:0:0:0:0:0:0:0,Prologue,2,Haikei1,,春,,Spring.,\n",
                     "0_Prologue.csv:2: field \"Haikei1\" is none of"}),
    [](const testing::TestParamInfo<BadSheetCase>& info) { return info.param.name; });

TEST(TranslationCheck, CountsTheUntranslatedTextsOfEachSheetAndNamesTheFirstRows) {
  const scenario::Entity_Sheet book = smallBook();
  std::vector<book::TranslationLine> lines = exported(book, 1);
  // Only one of the choice's two labels is translated, so row 1 must still be among the
  // untranslated rows below.
  lineOf(lines, 1, "Sentaku1").translation = "Go";
  std::vector<std::string> warnings;
  const book::TranslationReport report =
      book::checkTranslations(book, imported(lines, book, 1, warnings), kPassword, nullptr);
  // Sheet 0 was not imported and counts all of its 3 texts; sheet 1 has 4 of 5 left after the one
  // label. The places named are book rows from 0, not spreadsheet rows.
  EXPECT_THAT(report.countLines("en"),
              testing::ElementsAre("en: 0 (Prologue): 3 of 3 texts untranslated, first at 0 (Prologue):0, 0 "
                                   "(Prologue):1, 0 (Prologue):2",
                                   "en: 1 (MTR): 4 of 5 texts untranslated, first at 1 (MTR):0, 1 (MTR):1, 1 "
                                   "(MTR):2, 1 (MTR):3"));
  // A missing translation is counted but is no problem, so a half-translated book still passes.
  EXPECT_THAT(report.problems, testing::IsEmpty());
  EXPECT_EQ(report.summary("en"), "en: 1 of 8 texts translated, 0 stale, 0 errors");
}

TEST(TranslationCheck, AClosingMessageWithoutItsPasswordPieceIsAnError) {
  const scenario::Entity_Sheet book = smallBook();
  std::vector<book::TranslationLine> lines = exported(book, 1);
  // Keeps the words of the password line but leaves out 『は』, without which a reader could not put
  // the password together.
  lineOf(lines, 3, "Else").translation = "THANK YOU FOR PLAYING!!\nClear password 1";
  std::vector<std::string> warnings;
  const book::TranslationReport dropped =
      book::checkTranslations(book, imported(lines, book, 1, warnings), kPassword, nullptr);
  ASSERT_EQ(dropped.problems.size(), 1u);
  EXPECT_EQ(dropped.problems[0].severity, book::Severity::Error);
  EXPECT_THAT(dropped.problems[0].text(),
              HasSubstr("1 (MTR):3: Else: the translation drops the clear password's "
                        "piece \"は\""));

  // The same line with the piece put back: the English wording around it is free, and the error is
  // gone.
  lineOf(lines, 3, "Else").translation = "THANK YOU FOR PLAYING!!\nClear password 1『は』";
  EXPECT_THAT(book::checkTranslations(book, imported(lines, book, 1, warnings), kPassword, nullptr).problems,
              testing::IsEmpty());
}

}  // namespace
