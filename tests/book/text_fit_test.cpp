// Every text the book shows against the box its scene gives it.
#include "book/text_fit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/minimal_book.h"
#include "platform/headless/headless_font_metrics.h"
#include "platform/line_breaker.h"
#include "platform/utf.h"
#include "support/plain_text_setting.h"

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Ten full-width letters a line, three lines (50 each) in 160.
book::TextBox pageBox() {
  // The 10 left under three 50-high lines is too little for a fourth, so the fourth line is the
  // first to overflow.
  return {"MainTextObj", 400, 160, 40, platform::TextAlign::Left, true};
}

std::string letters(int n) {
  std::string out;
  // Each letter takes several bytes in UTF-8, so it is appended as a string; std::string's repeat
  // constructor can only repeat a single char.
  for (int i = 0; i < n; ++i) out += "あ";
  return out;
}

// One text for a page and the complete list of messages it must raise; an empty list means the
// text fits.
struct FitCase {
  const char* name;
  std::string mainText;
  std::vector<std::string> problems;
};

class TextFitCheck : public testing::TestWithParam<FitCase> {};

// Puts the case's text into row 3 of MTR and gives a box only to that route's pages. The whole
// list of messages is compared, so a complaint about another row of the book fails the case too.
TEST_P(TextFitCheck, TellsEachPageThatDoesNotFitItsBox) {
  auto book = book_testing::minimalBook();
  book.sheets[1].list[3].MainText = GetParam().mainText;
  testing_support::PlainTextSetting setting;
  platform::LineBreaker breaker;
  book::TextFit fit{setting.metrics, setting, breaker, {}};
  fit.boxes[1].page = pageBox();
  book::ProblemList problems(book);
  book::checkTextFit(book, fit, problems);
  std::vector<std::string> told;
  for (const book::Problem& problem : problems.take()) told.push_back(problem.text());
  EXPECT_THAT(told, ElementsAreArray(GetParam().problems));
}

// A full-width letter is 40 wide and a Latin one 20, in a box 400 wide. So 30 letters fill three
// lines and the 31st starts a fourth, while the 30 Latin letters are one word of 600 that no line
// can take. The stop after ten letters would be an eleventh on its line: the break falls before
// the tenth letter instead, giving two lines, which fit. The last two cases break the line by hand
// before a character that may not begin one, and the message counts lines from 1.
INSTANTIATE_TEST_SUITE_P(
    Pages, TextFitCheck,
    testing::Values(
        FitCase{"ExactlyTheBoxsLines", letters(30), {}},
        FitCase{"OneLetterMore", letters(31), {"1 (MTR):3: MainText: needs 4 lines, the box holds 3"}},
        FitCase{
            "AuthoredBreaksCount", "あ\nあ\nあ\nあ", {"1 (MTR):3: MainText: needs 4 lines, the box holds 3"}},
        // The breaker keeps the stop with its line by taking the letter before it down too.
        FitCase{"StopAtTheEdgeStaysWithItsLine", letters(10) + "。", {}},
        FitCase{"LongUnbreakableWord",
                "A" + std::string(29, 'B'),
                {"1 (MTR):3: MainText: \"ABBBBBBBBBBBBBBBBBBBBBBB…\" cannot be broken and is 600 wide, the "
                 "box 400"}},
        FitCase{"ForbiddenLineStart",
                "あいう\n」えお",
                {"1 (MTR):3: MainText: line 2 starts with \"」\", which may not start a line"}},
        FitCase{"SmallKanaLineStart",
                "あいう\nっえお",
                {"1 (MTR):3: MainText: line 2 starts with \"っ\", which may not start a line"}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// At 150 % the page's letters are 60 wide (six a line) and its box grows from 160 to 360 high, which
// holds four of their lines: what fits at 100 % is checked again at the larger size.
TEST(TextFit, AtTheReadersTextSizeTheGrownBoxHoldsTheLargerText) {
  struct SizeCase {
    int letters, textSize;
    std::vector<std::string> problems;
  };
  const std::vector<SizeCase> cases = {
      {30, 100, {}},
      {24, 150, {}},
      {25, 150, {"1 (MTR):3: MainText: needs 5 lines, the box holds 4"}},
  };
  // Six letters of 60 fit in the unchanged width of 400, so 24 letters make exactly four lines and
  // the 25th needs a fifth. At 100 % the 30 letters still make three lines of ten.
  for (const SizeCase& c : cases) {
    auto book = book_testing::minimalBook();
    book.sheets[1].list[3].MainText = letters(c.letters);
    testing_support::PlainTextSetting setting;
    platform::LineBreaker breaker;
    book::TextFit fit{setting.metrics, setting, breaker, {}};
    fit.boxes[1].page = pageBox();
    fit.textSize = c.textSize;
    book::ProblemList problems(book);
    book::checkTextFit(book, fit, problems);
    std::vector<std::string> told;
    for (const book::Problem& problem : problems.take()) told.push_back(problem.text());
    EXPECT_THAT(told, ElementsAreArray(c.problems)) << c.letters << " letters at " << c.textSize << " %";
  }
  // Only the height and the letter size grow: 40 becomes 60 at 150 %, while the width stays at
  // 400. That is why larger text needs more lines and not just taller ones.
  const book::TextBox grown = book::atTextSize(pageBox(), 150);
  EXPECT_EQ(grown.width, 400);
  EXPECT_EQ(grown.height, 360);
  EXPECT_EQ(grown.fontSize, 60);
}

TEST(TextFit, ChoiceLabelsStayOnOneLineAndEndingLinesUseTheirColoursBox) {
  auto book = book_testing::minimalBook();
  auto& choice = book.sheets[1].list[5];
  choice.MainText = "選択肢";
  // 11 letters of 40 make 440 against a label of 400; the ten of the second label make exactly
  // 400, which still fits.
  choice.Sentaku1 = letters(11);  // one letter wider than its label
  choice.Sentaku2 = letters(10);
  book.sheets[1].list[6].Else = "花火の音が、遠くで鳴りやんだ。";  // a white line of MTR: 15 letters
  testing_support::PlainTextSetting setting;
  platform::LineBreaker breaker;
  book::TextFit fit{setting.metrics, setting, breaker, {}};
  fit.boxes[1].firstLabel = fit.boxes[1].secondLabel =
      book::TextBox{"SentakuTxt1MTR", 400, 120, 40, platform::TextAlign::Center, false};
  // The white and black boxes differ in width so that the test can tell which one was used: the 15
  // letters are 600 wide, two lines in the white box but a single one in the black.
  fit.boxes[1].centreWhite = book::TextBox{"CenterWTextObj", 400, 100, 40, platform::TextAlign::Center, true};
  fit.boxes[1].centreBlack = book::TextBox{"CenterBTextObj", 800, 100, 40, platform::TextAlign::Center, true};
  book::ProblemList problems(book);
  book::checkTextFit(book, fit, problems);
  std::vector<std::string> told;
  for (const book::Problem& problem : problems.take()) told.push_back(problem.text());
  EXPECT_THAT(told, ElementsAreArray({
                        "1 (MTR):5: Sentaku1: the line is 440 wide, the label 400",
                        // 15 letters in a box of 10 a line: two lines, and two fit in 100
                    }));
  // A height of 60 holds one line of 50, so the same ending line now overflows. Had the black box
  // been used, its 800 would take the text in one line and nothing would be told.
  fit.boxes[1].centreWhite->height = 60;
  book::ProblemList tighter(book);
  book::checkTextFit(book, fit, tighter);
  const auto found = tighter.take();
  // The label's problem is found again and comes first, so the ending line's is at index 1. The
  // size is asserted before that index is read.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].text(), "1 (MTR):6: Else: needs 2 lines, the box holds 1");
}

TEST(TextFit, ABoxHoldsTheLinesTheWindowSetsWithinItsHeight) {
  testing_support::PlainTextSetting setting;
  struct Case {
    float height;
    int lines;
  };
  // Only whole lines count: 49 is one short of a first line and 199 one short of a fourth, while
  // exact multiples of 50 hold their last line.
  for (const Case c : {Case{49, 0}, Case{50, 1}, Case{199, 3}, Case{200, 4}}) {
    book::TextBox box = pageBox();
    box.height = c.height;
    EXPECT_EQ(book::linesHeld(box, setting), c.lines) << c.height;
  }
}

}  // namespace
