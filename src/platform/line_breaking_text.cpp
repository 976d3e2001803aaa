#include "platform/line_breaking_text.h"

#include "platform/engine.h"
#include "platform/text_label.h"

namespace platform {

void LineBreakingText::setSource(std::u16string text) {
  source_ = std::move(text);
  relayout();
}

void LineBreakingText::relayout() {
  if (owner() == nullptr) return;
  auto* label = gameObject().getComponent<TextLabel>();
  if (label == nullptr) return;
  float width = gameObject().rect.size.x;
  // The program's own texts are laid out in the reader's language; the story's are not in the catalogue.
  const std::u16string& shown = engine().translation().translate(source_);
  if (shown == laidOutFrom_ && width == laidOutWidth_ && label->fontSize == laidOutSize_) return;
  label->text = engine().lineBreaker().layout(shown, width, label->fontSize, engine().fonts());
  laidOutFrom_ = shown;
  laidOutWidth_ = width;
  laidOutSize_ = label->fontSize;
}

}  // namespace platform
