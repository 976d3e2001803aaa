/*
 * Lists the texts a row shows, in page order, and picks out the password piece of a closing page.
 * Both functions depend only on their arguments.
 */
#include "scenario/shown_texts.h"

#include "platform/utf.h"
#include "scenario/choice_panels.h"
#include "scenario/closing_message.h"
#include "scenario/ending_lines.h"
#include "scenario/routes.h"

namespace scenario {

std::vector<ShownText> shownTexts(const Param& row, int route, std::u16string_view clearPassword) {
  std::vector<ShownText> texts;
  // A choice page's own text is the marker, never seen: its box is off.
  if (!row.MainText.empty() && row.MainText != kChoiceMarker) texts.push_back({"MainText", row.MainText});
  if (row.MainText == kChoiceMarker && isHeroineRoute(route)) {
    if (!row.Sentaku1.empty()) texts.push_back({"Sentaku1", row.Sentaku1});
    if (!row.Sentaku2.empty()) texts.push_back({"Sentaku2", row.Sentaku2});
  }
  // Outside routes 1 to 5 neither labels nor centred text are listed, so such a row gives its
  // MainText at most.
  if (!isHeroineRoute(route) || row.Else.empty()) return texts;
  // An ending line is looked for first; the closing message is built only when there is none.
  if (const EndingLine* line = findEndingLine(route, row.Else))
    texts.push_back({"Else", std::string(line->text)});
  else if (row.Else == kClosingWord)
    texts.push_back({"Else", platform::utf16ToUtf8(closingMessage(route, clearPassword))});
  return texts;
}

std::string passwordPieceOf(const Param& row, int route, std::u16string_view clearPassword) {
  // The route test must come before the table is indexed by route.
  if (!isHeroineRoute(route) || row.Else != kClosingWord) return "";
  const int number = kPasswordPieces[static_cast<std::size_t>(route)];
  return platform::utf16ToUtf8(platform::nthCodePoint(clearPassword, number));
}

}  // namespace scenario
