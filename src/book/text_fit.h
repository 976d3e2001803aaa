// book/text_fit.h — whether every text the book shows fits the box the scene gives it: the page text,
// the choice labels and the centred lines, broken into lines by the game's own line breaker and measured
// the way the window lays them out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "book/problem_list.h"
#include "platform/text_label.h"
#include "scenario/entity_sheet.h"

namespace platform {
class FontMetrics;
class LineBreaker;
struct ScenePrototype;
}  // namespace platform

namespace book {

struct TextExtent {
  int lines = 0;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines together
};

// How the window sets a label's text, its line breaks taken as they stand. The program that runs the
// checker gives the window's own layout, so that the check follows whatever the window does.
class TextSetting {
 public:
  virtual ~TextSetting() = default;
  virtual TextExtent measure(std::u16string_view text, float fontSize, platform::TextAlign align) const = 0;
};

// A label of a scene as the scene file authors it.
struct TextBox {
  std::string object;
  float width = 0;
  float height = 0;
  float fontSize = 0;
  platform::TextAlign align = platform::TextAlign::Left;
  bool breaksLines = false;  // laid out by the line breaker; a plain label keeps its text on one line
};

// The label named `object` of `scene`; none when the scene has no such object or it shows no text.
std::optional<TextBox> textBoxOf(const platform::ScenePrototype& scene, std::string_view object);

// The boxes a route's scene shows the book's texts in.
struct RouteTextBoxes {
  std::optional<TextBox> page;         // MainText
  std::optional<TextBox> centreWhite;  // the ending lines, by their colour
  std::optional<TextBox> centreBlack;
  std::optional<TextBox> firstLabel;  // Sentaku1 and Sentaku2 of a choice page
  std::optional<TextBox> secondLabel;
};

RouteTextBoxes routeTextBoxes(const platform::ScenePrototype& scene, int route);

struct TextFit {
  const platform::FontMetrics& metrics;
  const TextSetting& setting;
  platform::LineBreaker& breaker;
  std::array<RouteTextBoxes, 9> boxes;  // by route number
  int textSize = 100;                   // the reader's text size, per cent, the boxes grown for it
};

// The box as the game sets it at the reader's text size `percent`.
TextBox atTextSize(const TextBox& box, int percent);

// The lines a box holds: as many as the window sets within its height.
int linesHeld(const TextBox& box, const TextSetting& setting);

// Texts laid out in the book's place (a translation): by sheet, row and field, none where the field has
// no text of its own to check.
class ShownInstead {
 public:
  virtual ~ShownInstead() = default;
  virtual std::optional<std::string> text(int sheet, int row, std::string_view field) const = 0;
};

// Each page, label and centred line that needs more lines than its box holds, is wider than its box,
// or whose breaking starts a line with a letter that may not start one. With `instead`, only the texts
// it gives are laid out, the closing message among them.
void checkTextFit(const scenario::Entity_Sheet& book, TextFit& fit, ProblemList& problems,
                  const ShownInstead* instead = nullptr);

}  // namespace book
