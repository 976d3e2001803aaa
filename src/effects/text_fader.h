// effects/text_fader.h — the typewriters of the story texts and of plain labels.
#pragma once

#include "effects/typewriter.h"

namespace platform {
class LineBreakingText;
class TextLabel;
}  // namespace platform

namespace effects {

// On a line-breaking text: lengths and spaces come from the source string as written, while the
// letters drawn are those of the laid-out text, so a long text takes one step more than its length.
class TextFader final : public platform::ComponentOf<TextFader, Typewriter> {
 protected:
  const std::u16string* sourceText() const override;
  void lookUpSource() override;
  bool revealEnded(int letterIndex, std::size_t length) const override;

 private:
  platform::LineBreakingText* source_ = nullptr;
};

// On a plain label whose text is set in the scene.
class TextFaderE final : public platform::ComponentOf<TextFaderE, Typewriter> {
 protected:
  const std::u16string* sourceText() const override;
  void lookUpSource() override;
  bool revealEnded(int letterIndex, std::size_t length) const override;

 private:
  platform::TextLabel* source_ = nullptr;
};

}  // namespace effects
