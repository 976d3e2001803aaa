/*
 * Supplies the letter-by-letter reveal with its text and its end test, for line-breaking texts and
 * for plain labels. Each lookUpSource keeps the component found on the same object, and sourceText
 * points into it or gives null when none was found.
 */
#include "effects/text_fader.h"

#include "platform/game_object.h"
#include "platform/line_breaking_text.h"
#include "platform/text_label.h"

namespace effects {

const std::u16string* TextFader::sourceText() const {
  return source_ == nullptr ? nullptr : &source_->source();
}

void TextFader::lookUpSource() {
  source_ = gameObject().getComponent<platform::LineBreakingText>();
}

bool TextFader::revealEnded(int letterIndex, std::size_t length) const {
  auto index = static_cast<std::size_t>(letterIndex);
  // A length of 20 is ended at index 20, a length of 21 only at index 22.
  return length <= 20 ? index >= length : index >= length + 1;
}

const std::u16string* TextFaderE::sourceText() const {
  return source_ == nullptr ? nullptr : &source_->text;
}

void TextFaderE::lookUpSource() {
  source_ = gameObject().getComponent<platform::TextLabel>();
}

bool TextFaderE::revealEnded(int letterIndex, std::size_t length) const {
  return static_cast<std::size_t>(letterIndex) >= length;
}

}  // namespace effects
