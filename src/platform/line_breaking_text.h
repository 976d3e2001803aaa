// platform/line_breaking_text.h — holds a source string and lays it out into the label on its object.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {

class TextLabel;

// The label shows the laid-out text, which carries an inserted line break at each break; letter
// effects count letters of that shown text. Laying out again only when the source or the width
// changes gives the same label as laying out every frame.
class LineBreakingText final : public ComponentOf<LineBreakingText> {
 public:
  const std::u16string& source() const { return source_; }
  void setSource(std::u16string text);

 protected:
  void onEnable() override { relayout(); }
  void update() override { relayout(); }

 private:
  friend ComponentOf<LineBreakingText>;  // reads kFields

  void relayout();

  std::u16string source_;
  std::u16string laidOutFrom_;  // the source in the language it was laid out in
  float laidOutWidth_ = -1;
  float laidOutSize_ = -1;

  static constexpr auto kFields = std::tuple{field("text", &LineBreakingText::source_)};
};

}  // namespace platform
