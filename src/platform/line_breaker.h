// platform/line_breaker.h — Japanese line breaking (kinsoku) by ICU's line break rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FontMetrics;

// Strict rules: no line starts with 。、」』）ー or a small kana, no line ends with 「『（. Plain "ja"
// would allow a break before small kana and the long vowel mark, so the locale asks for strict.
class LineBreaker {
 public:
  enum class Breaks {
    Letters,  // between any two letters the rules allow, as a page of the story breaks
    Phrases,  // Japanese between phrases only (ぼくは|朝から、), for messages read at a glance
  };

  explicit LineBreaker(Breaks breaks = Breaks::Letters);
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // The text with a line break inserted wherever a line would grow wider than `width`; the text's own
  // line breaks stay. A piece that cannot be broken and is wider than a line overflows its line.
  std::u16string layout(std::u16string_view text, float width, float fontSize, const FontMetrics& metrics);

 private:
  struct Iterator;  // ICU's line break iterator, kept out of every includer's way
  std::unique_ptr<Iterator> iterator_;
};

// A letter that the strict rules never put at the start of a line: closing brackets and quotes,
// stops and commas, ！？, ・：；, ー, iteration marks and small kana.
bool forbiddenAtLineStart(char32_t codePoint);

}  // namespace platform
