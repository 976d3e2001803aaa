#include "platform/sdl/text_layout.h"

#include <algorithm>

namespace platform::sdl {

TextLayout::TextLayout(std::u16string_view text, float fontSize, TextAlign align, const FontMetrics& metrics)
    : lineHeight_(std::max(metrics.lineHeight(fontSize), fontSize * kLineSpacing)) {
  // The extra leading goes half above and half below the letters, so that a line stays centred in it.
  float leading = (lineHeight_ - metrics.lineHeight(fontSize)) / 2;
  lineWidths_.push_back(0);
  float pen = 0;
  int openQuotes = 0;  // 「 not yet closed by 」
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    if (c == U'\n') {
      // A line of dialogue that runs on past its line break keeps clear of its opening 「.
      pen = openQuotes > 0 && align == TextAlign::Left ? fontSize * kQuoteIndent : 0;
      lineWidths_.push_back(pen);
      continue;
    }
    if (c == U'「') ++openQuotes;
    if (c == U'」' && openQuotes > 0) --openQuotes;
    int line = static_cast<int>(lineWidths_.size()) - 1;
    float advance = metrics.advance(c, fontSize);
    letters_.push_back({c, at, i - at, line, pen, lineHeight_ * static_cast<float>(line) + leading, advance});
    pen += advance;
    lineWidths_.back() = pen;
  }
  endX_ = pen;
  if (align == TextAlign::Center) {
    for (PlacedLetter& letter : letters_) letter.x -= lineWidths_[static_cast<std::size_t>(letter.line)] / 2;
    endX_ -= lineWidths_.back() / 2;
  }
}

void TextLayout::renumber(const std::vector<std::size_t>& units) {
  for (PlacedLetter& letter : letters_)
    if (letter.unit < units.size()) letter.unit = units[letter.unit];
}

float TextLayout::width() const {
  return *std::max_element(lineWidths_.begin(), lineWidths_.end());
}

}  // namespace platform::sdl
