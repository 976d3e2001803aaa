// Japanese line breaking: ICU's strict rules decide where a line may end, the font how much fits.
#include <gtest/gtest.h>

#include "platform/headless/headless_font_metrics.h"
#include "platform/line_breaker.h"

namespace {

// Lays out short Japanese and Latin texts in a width of five full-width letters and compares the
// whole result, each added line end showing as a newline. Every case is a text with its expected
// layout, run through one parameterized test with a fresh breaker and the headless font metrics.
struct BreakCase {
  const char* what;
  std::u16string text;
  std::u16string laidOut;
};

class LineBreaking : public testing::TestWithParam<BreakCase> {};

// Five full-width letters to a line.
TEST_P(LineBreaking, FollowsKinsoku) {
  platform::LineBreaker breaker;
  platform::headless::HeadlessFontMetrics metrics;
  // When 。 would start the second line, お moves down with it, so the first line keeps only four
  // letters.
  EXPECT_EQ(breaker.layout(GetParam().text, 50, 10, metrics), GetParam().laidOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    testing::Values(
        BreakCase{"fits", u"あいうえお", u"あいうえお"},
        BreakCase{"plain break", u"あいうえおかきく", u"あいうえお\nかきく"},
        BreakCase{"no line starts with a full stop", u"あいうえお。かきくけこ",
                  u"あいうえ\nお。かきく\nけこ"},
        BreakCase{"no line starts with a closing bracket", u"あいうえお」かき", u"あいうえ\nお」かき"},
        BreakCase{"no line starts with a small kana", u"あいうえちょっと", u"あいうえ\nちょっと"},
        BreakCase{"no line starts with the long vowel mark", u"あいうえおーか", u"あいうえ\nおーか"},
        BreakCase{"no line ends with an opening bracket", u"あいうえ「かきく」", u"あいうえ\n「かきく」"},
        BreakCase{"the text's own breaks stay", u"あい\nうえおかきく", u"あい\nうえおかき\nく"},
        BreakCase{"latin words break at spaces", u"abcd efgh ijkl", u"abcd efgh \nijkl"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest takes only letters, digits and underscores in a case's name: "the text's own
      // breaks stay" becomes the_text_s_own_breaks_stay.
      for (auto& c : name)
        if (c == ' ' || c == '\'') c = '_';
      return name;
    });

}  // namespace

namespace {

// By phrases, a line never ends inside one: 坂の下の stays whole where letters alone would split it.
TEST(LineBreakingByPhrases, BreaksBetweenPhrasesOnly) {
  platform::LineBreaker breaker(platform::LineBreaker::Breaks::Phrases);
  platform::headless::HeadlessFontMetrics metrics;
  EXPECT_EQ(breaker.layout(u"ぼくは朝から、坂の下の花火工房を訪ねた。", 100, 10, metrics),
            u"ぼくは朝から、\n坂の下の花火工房を\n訪ねた。");
}

}  // namespace
