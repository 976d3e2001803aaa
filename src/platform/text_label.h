// platform/text_label.h — a text label, with the two letter effects the typewriter drives.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

enum class TextAlign { Left, Center };

class TextLabel final : public ComponentOf<TextLabel> {
 public:
  std::u16string text;  // letters are UTF-16 units
  float fontSize = 36;
  Color color = Color::white();
  TextAlign align = TextAlign::Left;

  static constexpr auto kFields = std::tuple{
      field("text", &TextLabel::text),
      nonNegative("size", &TextLabel::fontSize),
      field("color", &TextLabel::color),
      choice("align", &TextLabel::align, {{"left", TextAlign::Left}, {"center", TextAlign::Center}}),
  };
};

}  // namespace platform
