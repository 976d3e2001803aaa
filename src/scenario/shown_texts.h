// scenario/shown_texts.h — the texts a row puts before the reader, each named by the book's field it
// comes from: the page's text, a choice page's two labels, and the centred text (an ending line, or the
// closing message with its password piece). What a translation may stand in for, and nothing else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenario/entity_sheet.h"

namespace scenario {

struct ShownText {
  std::string_view field;  // "MainText", "Sentaku1", "Sentaku2" or "Else"
  std::string text;        // UTF-8, as the Japanese page shows it
};

// Of row `row` of the sheet of route `route`; the closing message takes its piece of `clearPassword`.
std::vector<ShownText> shownTexts(const Param& row, int route, std::u16string_view clearPassword);

// The piece of the clear password that row's closing message hands out; empty for any other row.
std::string passwordPieceOf(const Param& row, int route, std::u16string_view clearPassword);

}  // namespace scenario
