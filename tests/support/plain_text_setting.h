// support/plain_text_setting.h — texts measured without a font file, for the book checker's text fit:
// full-width letters 1 em, others half an em, lines 1.25 em apart.
#pragma once

#include <algorithm>
#include <string_view>

#include "book/text_fit.h"
#include "platform/headless/headless_font_metrics.h"

namespace testing_support {

class PlainTextSetting final : public book::TextSetting {
 public:
  book::TextExtent measure(std::u16string_view text, float fontSize, platform::TextAlign) const override {
    book::TextExtent extent{1, 0, 0};
    float line = 0;
    for (char16_t c : text) {
      if (c == u'\n') {
        ++extent.lines;
        line = 0;
        continue;
      }
      line += metrics.advance(c, fontSize);
      extent.width = std::max(extent.width, line);
    }
    extent.height = metrics.lineHeight(fontSize) * static_cast<float>(extent.lines);
    return extent;
  }
  platform::headless::HeadlessFontMetrics metrics;
};

}  // namespace testing_support
