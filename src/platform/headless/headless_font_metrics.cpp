/*
 * Derives each advance from the code point's Unicode East Asian width, looked up through ICU, and
 * the font size.
 */
#include "platform/headless/headless_font_metrics.h"

#include <unicode/uchar.h>

namespace platform::headless {

bool isFullWidth(char32_t codePoint) {
  auto width = static_cast<UEastAsianWidth>(
      u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_EAST_ASIAN_WIDTH));
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

float HeadlessFontMetrics::advance(char32_t codePoint, float fontSize) const {
  if (codePoint == U'\n') return 0;
  // At size 20 a kanji advances 20 and a Latin letter 10.
  return isFullWidth(codePoint) ? fontSize : fontSize * 0.5f;
}

}  // namespace platform::headless
