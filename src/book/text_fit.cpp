/*
 * Lays out the book's texts in the boxes of each route's scene and reports those that need too
 * many lines, are too wide or break badly. textBoxOf reads a label's size and font from the scene,
 * and routeTextBoxes gathers the boxes of one route. checkTextFit grows a copy of them to the
 * reader's text size, asks linesHeld how many lines each one takes, then walks the rows and hands
 * each text to checkText. Breaking comes from fit.breaker and measuring from fit.setting; the
 * findings go into the caller's ProblemList.
 */
#include "book/text_fit.h"

#include <cmath>
#include <vector>

#include "platform/line_breaker.h"
#include "platform/line_breaking_text.h"
#include "platform/scene_library.h"
#include "platform/text_size.h"
#include "platform/utf.h"
#include "scenario/choice_panels.h"
#include "scenario/ending_lines.h"
#include "scenario/routes.h"

namespace book {
namespace {

// More lines than any box of a 900-high canvas can hold; the count stops there.
constexpr int kMostLines = 64;

// Finds the first component that is a T or derives from it, null if there is none. The pointer is
// borrowed from the prototype and lives no longer than it does.
template <class T>
const T* componentOf(const platform::ObjectPrototype& object) {
  for (const auto& component : object.components)
    if (const auto* found = dynamic_cast<const T*>(component.get())) return found;
  return nullptr;
}

// The pieces are views into `text`, which must outlive them. There is one more piece than there
// are breaks, so "a\nb\n" gives "a", "b" and an empty last line, and an empty text gives one empty
// line.
std::vector<std::u16string_view> linesOf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u'\n', start);
    lines.push_back(text.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) return lines;
    start = end + 1;
  }
}

// Spaces at a line's end take no room: the breaker lets them hang past the edge.
std::u16string_view withoutTrailingSpaces(std::u16string_view line) {
  while (!line.empty() && (line.back() == u' ' || line.back() == u'\u3000')) line.remove_suffix(1);
  return line;
}

// Joins a surrogate pair into one code point, since the line-start rule is asked about whole
// letters: D842 DFB7 becomes 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7. An empty line gives 0.
char32_t firstLetter(std::u16string_view line) {
  if (line.empty()) return 0;
  const char32_t c = line[0];
  if (c >= 0xD800 && c <= 0xDBFF && line.size() > 1)
    return 0x10000 + ((c - 0xD800) << 10) + (line[1] - 0xDC00);
  return c;
}

std::string utf8(std::u16string_view text) {
  return platform::utf16ToUtf8(text);
}

// Enough of a long piece to find it in the sheet.
std::string quoted(std::u16string_view piece) {
  constexpr std::size_t kShown = 24;
  return "\"" + utf8(piece.substr(0, kShown)) + (piece.size() > kShown ? "…" : "") + "\"";
}

// Rounded up, so that a line of 600.2 in a box of 600 is reported as 601 wide and not as 600,
// which would seem to fit.
std::string whole(float v) {
  return std::to_string(static_cast<long>(std::ceil(v)));
}

std::string boxWord(const TextBox& box) {
  return box.breaksLines ? "the box" : "the label";
}

// `held` is the line count linesHeld gave for this same box, passed in so that it is not worked
// out again for every text. One text can bring several problems: one for its line count, then one
// for each line that is too wide or starts wrongly.
void checkText(const std::string& utf8Text, const TextBox& box, int held, TextFit& fit, int sheet, int row,
               std::string_view field, ProblemList& problems) {
  std::optional<std::u16string> text = platform::utf8ToUtf16(utf8Text);
  if (!text || text->empty()) return;
  // Only a box with the line breaker gets new breaks; a label's text is measured with just the
  // breaks it already has.
  const std::u16string shown =
      box.breaksLines ? fit.breaker.layout(*text, box.width, box.fontSize, fit.metrics) : *text;
  const TextExtent extent = fit.setting.measure(shown, box.fontSize, box.align);
  if (extent.lines > held)
    problems.error(sheet, row, field,
                   "needs " + std::to_string(extent.lines) + " lines, " + boxWord(box) + " holds " +
                       std::to_string(held));
  const std::vector<std::u16string_view> lines = linesOf(shown);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view line = withoutTrailingSpaces(lines[i]);
    // The extent above knows only the widest line, so each line is measured again by itself,
    // without its trailing spaces, to name the one that sticks out.
    const float width = fit.setting.measure(line, box.fontSize, box.align).width;
    if (width > box.width) {
      const std::string what = box.breaksLines ? quoted(line) + " cannot be broken and is " : "the line is ";
      problems.error(sheet, row, field,
                     what + whole(width) + " wide, " + boxWord(box) + " " + whole(box.width) +
                         (lines.size() > 1 ? " (line " + std::to_string(i + 1) + ")" : ""));
    }
    // The first line is exempt, because no break put its letter there.
    const char32_t first = firstLetter(lines[i]);
    if (i > 0 && platform::forbiddenAtLineStart(first))
      problems.error(sheet, row, field,
                     "line " + std::to_string(i + 1) + " starts with \"" + utf8(lines[i].substr(0, 1)) +
                         "\", which may not start a line");
  }
}

}  // namespace

// The box is taken at its authored size; atTextSize does the growing later. Whether the object
// also carries a LineBreakingText component decides if checkText breaks its text or keeps it as it
// stands.
std::optional<TextBox> textBoxOf(const platform::ScenePrototype& scene, std::string_view object) {
  const int index = scene.indexOf(object);
  if (index < 0) return std::nullopt;
  const platform::ObjectPrototype& proto = scene.objects[static_cast<std::size_t>(index)];
  const auto* label = componentOf<platform::TextLabel>(proto);
  if (label == nullptr) return std::nullopt;
  TextBox box;
  box.object = std::string(object);
  box.width = proto.rect.size.x;
  box.height = proto.rect.size.y;
  box.fontSize = label->fontSize;
  box.align = label->align;
  box.breaksLines = componentOf<platform::LineBreakingText>(proto) != nullptr;
  return box;
}

RouteTextBoxes routeTextBoxes(const platform::ScenePrototype& scene, int route) {
  RouteTextBoxes boxes;
  boxes.page = textBoxOf(scene, "MainTextObj");
  boxes.centreWhite = textBoxOf(scene, "CenterWTextObj");
  boxes.centreBlack = textBoxOf(scene, "CenterBTextObj");
  // kChoicePanels is indexed by route number, so the test must come before the lookup. On other
  // routes both labels stay empty and checkTextFit skips the choice texts.
  if (scenario::isHeroineRoute(route)) {
    const scenario::ChoicePanel& panel = scenario::kChoicePanels[static_cast<std::size_t>(route)];
    boxes.firstLabel = textBoxOf(scene, panel.firstLabel);
    boxes.secondLabel = textBoxOf(scene, panel.secondLabel);
  }
  return boxes;
}

// Expects the authored box: the font size is multiplied, so growing a box that has already grown
// would scale it twice. Whether the box breaks lines also bears on how its area grows.
TextBox atTextSize(const TextBox& box, int percent) {
  TextBox grown = box;
  grown.fontSize = box.fontSize * platform::textScale(percent);
  const platform::Vec2 area = platform::grownTextArea({box.width, box.height}, box.breaksLines, percent);
  grown.width = area.x;
  grown.height = area.y;
  return grown;
}

// Adds one line at a time and measures the whole block, so that the spacing between lines counts
// as the window sets it. If one, two, three and four lines measured 40, 85, 130 and 175 high, a
// box of 150 would hold 3. A box too low for a single line holds 0.
int linesHeld(const TextBox& box, const TextSetting& setting) {
  // A label without a height grows with its text.
  if (!(box.height > 0)) return kMostLines;
  std::u16string probe = u"あ";
  int lines = 0;
  while (lines < kMostLines && setting.measure(probe, box.fontSize, box.align).height <= box.height) {
    ++lines;
    probe += u"\nあ";
  }
  return lines;
}

void checkTextFit(const scenario::Entity_Sheet& book, TextFit& fit, ProblemList& problems,
                  const ShownInstead* instead) {
  // A sheet's index is also its route number; sheets beyond the last set of boxes are not checked.
  const int routes = std::min(static_cast<int>(book.sheets.size()), static_cast<int>(fit.boxes.size()));
  for (int route = 0; route < routes; ++route) {
    // A copy, so that fit.boxes keeps its authored sizes and a second call with the same `fit`
    // does not grow them again.
    RouteTextBoxes boxes = fit.boxes[static_cast<std::size_t>(route)];
    for (std::optional<TextBox>* box :
         {&boxes.page, &boxes.centreWhite, &boxes.centreBlack, &boxes.firstLabel, &boxes.secondLabel})
      if (*box && fit.textSize != 100) **box = atTextSize(**box, fit.textSize);
    // Counted once per route, after the growing. The 0 for a missing box is never compared with a
    // text, since each check below first asks whether its box exists.
    auto held = [&](const std::optional<TextBox>& box) { return box ? linesHeld(*box, fit.setting) : 0; };
    const int pageLines = held(boxes.page);
    const int whiteLines = held(boxes.centreWhite);
    const int blackLines = held(boxes.centreBlack);
    const int firstLines = held(boxes.firstLabel);
    const int secondLines = held(boxes.secondLabel);
    const auto& rows = book.sheets[static_cast<std::size_t>(route)].list;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      const scenario::Param& p = rows[static_cast<std::size_t>(row)];
      // With `instead`, a field it has no text for yields none and is skipped; it does not fall
      // back on the book's own text.
      auto shown = [&](std::string_view field, const std::string& own) -> std::optional<std::string> {
        return instead ? instead->text(route, row, field) : std::optional<std::string>(own);
      };
      if (auto text = shown("MainText", p.MainText); boxes.page && text)
        checkText(*text, *boxes.page, pageLines, fit, route, row, "MainText", problems);
      // What kind of row this is comes from the book's own MainText and Else, even when a
      // translation is laid out, because the markers stand in the book.
      if (p.MainText == scenario::kChoiceMarker && boxes.firstLabel && boxes.secondLabel) {
        if (auto text = shown("Sentaku1", p.Sentaku1))
          checkText(*text, *boxes.firstLabel, firstLines, fit, route, row, "Sentaku1", problems);
        if (auto text = shown("Sentaku2", p.Sentaku2))
          checkText(*text, *boxes.secondLabel, secondLines, fit, route, row, "Sentaku2", problems);
      }
      // Else holds a key here, not the words on screen: the text to measure is that of the ending
      // line found for it, and its colour picks the box.
      if (const scenario::EndingLine* line = scenario::findEndingLine(route, p.Else)) {
        const bool white = line->colour == scenario::LineColour::White;
        const std::optional<TextBox>& box = white ? boxes.centreWhite : boxes.centreBlack;
        if (auto text = shown("Else", std::string(line->text)); box && text)
          checkText(*text, *box, white ? whiteLines : blackLines, fit, route, row, "Else", problems);
      } else if (p.Else == scenario::kClosingWord && instead && boxes.centreWhite) {
        // Asks `instead` directly, as p.Else holds only the closing word and shown() would offer
        // that as the text. Without `instead` the closing message is not laid out here.
        if (auto text = instead->text(route, row, "Else"))
          checkText(*text, *boxes.centreWhite, whiteLines, fit, route, row, "Else", problems);
      }
    }
  }
}

}  // namespace book
