// platform/sdl/text_layout.h — where each letter of a text goes, line by line, with the same advances
// the game uses to lay out its own text. Lines are kLineSpacing em apart, and a left-aligned line that
// goes on inside an opening 「 of an earlier line starts kQuoteIndent em in: an offset of drawing only,
// the text and its letter indices stay as they are.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/font_metrics.h"
#include "platform/text_label.h"

namespace platform::sdl {

struct PlacedLetter {
  char32_t codePoint = 0;
  std::size_t unit = 0;   // index of its first UTF-16 unit in the text
  std::size_t units = 1;  // 2 for a letter outside the BMP
  int line = 0;
  float x = 0;  // from the anchor: the left edge for left-aligned text, the middle for centred text
  float y = 0;  // top of its line, downwards from the top of the text
  float advance = 0;
};

class TextLayout {
 public:
  static constexpr float kLineSpacing = 1.45f;
  static constexpr float kQuoteIndent = 1;

  TextLayout(std::u16string_view text, float fontSize, TextAlign align, const FontMetrics& metrics);

  // Line breaks take no place of their own.
  const std::vector<PlacedLetter>& letters() const { return letters_; }
  std::size_t lineCount() const { return lineWidths_.size(); }
  float lineHeight() const { return lineHeight_; }
  float width() const;
  float height() const { return lineHeight_ * static_cast<float>(lineWidths_.size()); }
  // Where a caret after the last letter goes, from the anchor.
  float endX() const { return endX_; }
  // Numbers the letters as in another text that differs from this one only in where its lines break:
  // `units[i]` is this text's unit i in that one.
  void renumber(const std::vector<std::size_t>& units);

 private:
  std::vector<PlacedLetter> letters_;
  std::vector<float> lineWidths_;
  float lineHeight_ = 0;
  float endX_ = 0;
};

}  // namespace platform::sdl
