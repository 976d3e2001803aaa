// yamitsubaki-book translate and check --lang en, as a translator runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/book_json.h"
#include "book/minimal_book.h"
#include "book/translation_sheet.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::CommandRun;

CommandRun runBookTool(const std::string& arguments) {
  return testing_support::runCommand(std::string(YAMI_BOOK_EXE) + " " + arguments);
}

constexpr int kClosingRow = 50;  // of MTR: between its first chapter's pages, reached by no path

// The bundled scenes and settings with the minimal book and its translators' folder, exported.
class TranslatedContent : public testing::Test {
 protected:
  TranslatedContent() {
    const auto options =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    for (const char* part : {"scenes", "settings.json"})
      std::filesystem::copy(std::filesystem::path(YAMI_CONTENT_DIR) / part, content_.dir() / part, options);
    scenario::Entity_Sheet book = book_testing::minimalBook();
    book.sheets[1].list[kClosingRow].Else = "THANK YOU FOR PLAYING!!";
    testing_support::writeFile(content_.dir() / "book1.json", book::bookJson(book));
    const CommandRun exported = tool("translate export --lang en");
    EXPECT_EQ(exported.status, 0) << exported.out;
  }

  CommandRun tool(const std::string& arguments) {
    return runBookTool(arguments + " --content " + content_.dir().string());
  }

  // Writes `text` as the translation of `field` of row `row` of MTR's sheet file.
  void translate(int row, const std::string& field, const std::string& text) {
    const std::filesystem::path file = content_.dir() / "book-en" / "1_MTR.csv";
    std::vector<book::TranslationLine> lines =
        book::readTranslationSheet(testing_support::readFile(file), file.string());
    bool found = false;
    for (book::TranslationLine& line : lines)
      if (line.row == row + book::kFirstSheetRow && line.field == field) {
        line.translation = text;
        found = true;
      }
    ASSERT_TRUE(found) << row << " " << field;
    testing_support::writeFile(file, book::translationCsv(lines));
  }

  testing_support::TempContent content_;
};

TEST_F(TranslatedContent, CheckTellsTheUntranslatedAndPassesWithoutATranslation) {
  const CommandRun run = tool("check --lang en");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("en: 1 (MTR): 8 of 8 texts untranslated, first at 1 (MTR):0, 1 (MTR):50, "));
  EXPECT_THAT(run.out, HasSubstr("en: 0 of "));
}

// The window's own font: a page of many sentences needs more lines than the box has, broken between
// words as the game breaks them.
TEST_F(TranslatedContent, CheckFailsOnAnEnglishPageThatOverflowsItsBox) {
  std::string longPage;
  for (int i = 0; i < 60; ++i) longPage += "The lanterns swayed above the stone steps. ";
  translate(0, "MainText", longPage);
  EXPECT_EQ(tool("translate import --lang en").status, 0);
  const CommandRun run = tool("check --lang en");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.out,
              testing::ContainsRegex("en: 1 \\(MTR\\):0: MainText: needs [0-9]+ lines, the box holds"));
  EXPECT_THAT(run.out, Not(HasSubstr("cannot be broken")));
}

TEST_F(TranslatedContent, CheckFailsWhereTheClosingMessageDropsItsPasswordPiece) {
  translate(kClosingRow, "Else", "THANK YOU FOR PLAYING!!\nClear password 1");
  EXPECT_EQ(tool("translate import --lang en").status, 0);
  CommandRun run = tool("check --lang en");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.out,
              HasSubstr("en: 1 (MTR):50: Else: the translation drops the clear password's piece \"は\""));

  translate(kClosingRow, "Else", "THANK YOU FOR PLAYING!!\nClear password 1『は』");
  EXPECT_EQ(tool("translate import --lang en").status, 0);
  run = tool("check --lang en");
  EXPECT_EQ(run.status, 0) << run.out;
}

// check reads what the translators' folder builds, as it does the sheets of the book.
TEST_F(TranslatedContent, CheckSaysWhenTheLanguageBookIsNotWhatTheFolderBuilds) {
  EXPECT_EQ(tool("translate import --lang en").status, 0);
  translate(0, "MainText", "Chapter 1");
  const CommandRun run = tool("check --lang en");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("book1.en.json is not what"));
  EXPECT_THAT(run.out, HasSubstr("en: 1 (MTR): 7 of 8 texts untranslated"));
}

TEST(TranslateTool, NeedsALanguageAndAnAction) {
  EXPECT_EQ(runBookTool("translate export").status, 2);
  EXPECT_EQ(runBookTool("translate --lang en").status, 2);
  EXPECT_EQ(runBookTool("translate export --lang fr").status, 2);
  EXPECT_THAT(runBookTool("translate send --lang en").out, HasSubstr("translate needs export or import"));
}

// The bundled translation: only texts not translated yet, nothing stale, nothing that fails.
TEST(TranslateTool, TheBundledTranslationChecksClean) {
  const CommandRun run = runBookTool("check --lang en --strict");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("en: 0 (Prologue): 0 of "));
  EXPECT_THAT(run.out, testing::ContainsRegex("en: [0-9]+ of [0-9]+ texts translated, 0 stale, 0 errors"));
  EXPECT_THAT(run.out, Not(HasSubstr("warning")));
}

}  // namespace
