/*
 * Finds words for a button by falling back from its authored label to text shown within it, then
 * to its object name, which yields an empty string if it is not valid UTF-8.
 */
#include "platform/button_label.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/text_label.h"
#include "platform/utf.h"

namespace platform {
namespace {

const std::u16string* shownText(const GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (auto* label = object.getComponent<TextLabel>();
      label != nullptr && label->enabled() && !label->text.empty())
    return &label->text;
  // Depth first, so a child's whole subtree is searched before its next sibling.
  for (const auto& child : object.children())
    if (const std::u16string* text = shownText(*child)) return text;
  return nullptr;
}

}  // namespace

std::u16string buttonLabel(const GameObject& button) {
  if (auto* own = button.getComponent<Button>(); own != nullptr && !own->label.empty()) return own->label;
  if (const std::u16string* text = shownText(button)) return *text;
  return utf8ToUtf16(button.name()).value_or(u"");
}

}  // namespace platform
