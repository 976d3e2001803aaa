// platform/headless/headless_font_metrics.h — a font without a file: full-width letters are 1 em wide,
// every other letter half an em, so layouts are the same on every machine.
#pragma once

#include "platform/font_metrics.h"

namespace platform::headless {

class HeadlessFontMetrics final : public FontMetrics {
 public:
  float advance(char32_t codePoint, float fontSize) const override;
  float lineHeight(float fontSize) const override { return fontSize * 1.25f; }
};

// East Asian wide or full-width letters (kana, kanji, full-width forms and punctuation).
bool isFullWidth(char32_t codePoint);

}  // namespace platform::headless
