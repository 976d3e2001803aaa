/*
 * Breaks text into lines that fit a width, taking the allowed break places from ICU under Japanese
 * rules and the letter widths from the font. The iterator is opened once in the constructor, and
 * each layout() call sets its text anew, so one LineBreaker must not be used from two threads at
 * once. Separately, forbiddenAtLineStart() judges a single character by its ICU line-break class.
 */
#include "platform/line_breaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "platform/font_metrics.h"

namespace platform {

struct LineBreaker::Iterator {
  std::unique_ptr<icu::BreakIterator> icu;
};

LineBreaker::LineBreaker(Breaks breaks) : iterator_(std::make_unique<Iterator>()) {
  UErrorCode status = U_ZERO_ERROR;
  const char* locale = breaks == Breaks::Phrases ? "ja@lb=strict;lw=phrase" : "ja@lb=strict";
  iterator_->icu.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
  // A null iterator is what layout() tests for; it then returns the text unbroken.
  if (U_FAILURE(status)) iterator_->icu.reset();
}

// Defined here, where Iterator is a complete type, as the owning pointer needs for deleting it.
LineBreaker::~LineBreaker() = default;

std::u16string LineBreaker::layout(std::u16string_view text, float width, float fontSize,
                                   const FontMetrics& metrics) {
  std::u16string out;
  if (!iterator_->icu || width <= 0 || text.empty()) return std::u16string(text);
  out.reserve(text.size() + text.size() / 8);

  auto segmentWidth = [&](std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to;) {
      UChar32 c;
      U16_NEXT(text.data(), i, to, c);
      w += metrics.advance(static_cast<char32_t>(c), fontSize);
    }
    return w;
  };
  // Spaces at the end of a line take no room: the break goes after them.
  auto trailingSpaceWidth = [&](std::size_t from, std::size_t to) {
    float w = 0;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\u3000'))
      w += metrics.advance(text[--to], fontSize);
    return w;
  };

  // This constructor refers to the caller's characters without copying them.
  icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
  icu::BreakIterator& breaks = *iterator_->icu;
  breaks.setText(source);
  float lineWidth = 0;
  std::size_t start = 0;
  for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next()) {
    auto stop = static_cast<std::size_t>(end);
    bool hard = breaks.getRuleStatus() >= UBRK_LINE_HARD;
    float w = segmentWidth(start, stop);
    // With width 100, a line at 80 and a segment of 30 that ends in a space of 10, the sum is
    // exactly 100 and still fits. A segment wider than the line stays whole, as an empty line is
    // never broken.
    if (lineWidth > 0 && lineWidth + w - trailingSpaceWidth(start, stop) > width) {
      out.push_back(u'\n');
      lineWidth = 0;
    }
    out.append(text.substr(start, stop - start));
    // After a hard break the segment already holds its own line break, so only the count starts
    // again.
    lineWidth = hard ? 0 : lineWidth + w;
    start = stop;
  }
  return out;
}

bool forbiddenAtLineStart(char32_t codePoint) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:  // small kana: a nonstarter under the strict rules
      return true;
    default:
      return false;
  }
}

}  // namespace platform
