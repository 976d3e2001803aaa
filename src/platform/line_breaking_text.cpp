/*
 * Wraps the source text to its object's width and writes the result into the label beside it,
 * skipping the work while source, width and font size are unchanged.
 */
#include "platform/line_breaking_text.h"

#include "platform/engine.h"
#include "platform/text_label.h"

namespace platform {

void LineBreakingText::setSource(std::u16string text) {
  source_ = std::move(text);
  relayout();
}

void LineBreakingText::relayout() {
  // Text set before the component has an owner is kept for a later call.
  if (owner() == nullptr) return;
  auto* label = gameObject().getComponent<TextLabel>();
  if (label == nullptr) return;
  float width = gameObject().rect.size.x;
  if (source_ == laidOutFrom_ && width == laidOutWidth_ && label->fontSize == laidOutSize_) return;
  label->text = engine().lineBreaker().layout(source_, width, label->fontSize, engine().fonts());
  laidOutFrom_ = source_;
  laidOutWidth_ = width;
  laidOutSize_ = label->fontSize;
}

}  // namespace platform
