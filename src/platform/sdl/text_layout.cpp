/*
 * Decodes UTF-16 and places the letters in one pass from the left; centring is a second pass,
 * because it needs the finished line widths.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>

namespace platform::sdl {

TextLayout::TextLayout(std::u16string_view text, float fontSize, TextAlign align, const FontMetrics& metrics)
    : lineHeight_(metrics.lineHeight(fontSize)) {
  // Even an empty text has one line, which back() and width() rely on.
  lineWidths_.push_back(0);
  float pen = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    char32_t c = text[i++];
    // A surrogate pair makes one letter: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
    // lone half becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    if (c == U'\n') {
      lineWidths_.push_back(0);
      pen = 0;
      continue;
    }
    int line = static_cast<int>(lineWidths_.size()) - 1;
    float advance = metrics.advance(c, fontSize);
    letters_.push_back({c, at, i - at, line, pen, lineHeight_ * static_cast<float>(line), advance});
    pen += advance;
    lineWidths_.back() = pen;
  }
  endX_ = pen;
  if (align == TextAlign::Center) {
    for (PlacedLetter& letter : letters_) letter.x -= lineWidths_[static_cast<std::size_t>(letter.line)] / 2;
    endX_ -= lineWidths_.back() / 2;
  }
}

float TextLayout::width() const {
  return *std::max_element(lineWidths_.begin(), lineWidths_.end());
}

}  // namespace platform::sdl
