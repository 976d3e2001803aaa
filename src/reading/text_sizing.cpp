/*
 * Scales labels to a percentage of the sizes they had when first met, so that repeated calls do
 * not compound. apply walks the stage, size scales one label and, for some, its area, and growBox
 * comes last because it reads how far the story text's area has grown.
 */
#include "reading/text_sizing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/line_breaking_text.h"
#include "platform/scene_library.h"
#include "platform/text_label.h"
#include "platform/text_size.h"
#include "reading/quick_menu_buttons.h"
#include "reading/story_controls.h"
#include "scenario/choice_panels.h"

namespace reading {
namespace {

// The frames drawn around the page's text, grown with it.
constexpr std::array<std::string_view, 2> kTextFrames = {"TextGamen", "TextHaikei"};

bool isChoiceLabel(std::string_view name) {
  return std::any_of(
      scenario::kChoicePanels.begin(), scenario::kChoicePanels.end(),
      [&](const scenario::ChoicePanel& p) { return name == p.firstLabel || name == p.secondLabel; });
}

// The page's own small controls at its edges keep their size: their plates hold no more.
bool keepsItsSize(const platform::GameObject& object) {
  return object.name() == kQuickMenu || object.name() == kMenuButton;
}

// Leaving an object out leaves out everything below it too, so the labels on the kept controls are
// not scaled.
template <class Fn>
void forEachBelow(platform::GameObject& object, const Fn& fn) {
  if (keepsItsSize(object)) return;
  fn(object);
  for (const auto& child : object.children()) forEachBelow(*child, fn);
}

}  // namespace

// What is found at the first call becomes the base for good, so call this before changing the
// object. The reference points into a vector that a later call may move.
TextSizing::Authored& TextSizing::authoredOf(platform::GameObject& object) {
  for (Authored& a : authored_)
    if (a.object.lock().get() == &object) return a;
  const auto* label = object.getComponent<platform::TextLabel>();
  authored_.push_back({object.weak_from_this(), label != nullptr ? label->fontSize : 0, object.rect.size,
                       object.rect.position});
  return authored_.back();
}

void TextSizing::size(platform::GameObject& object, int percent) {
  auto* label = object.getComponent<platform::TextLabel>();
  if (label == nullptr) return;
  const Authored& own = authoredOf(object);
  label->fontSize = own.fontSize * platform::textScale(percent);
  const bool breaks = object.getComponent<platform::LineBreakingText>() != nullptr;
  if (breaks || isChoiceLabel(object.name()))
    object.rect.size = platform::grownTextArea(own.size, breaks, percent);
}

void TextSizing::growBox() {
  platform::SceneInstance* scene = engine_.scene();
  platform::GameObject* text = scene != nullptr ? scene->findAny(kStoryText) : nullptr;
  if (text == nullptr) return;
  const float extra = text->rect.size.y - authoredOf(*text).size.y;
  for (std::string_view name : kTextFrames) {
    platform::GameObject* frame = scene->findAny(name);
    if (frame == nullptr) continue;
    const Authored& own = authoredOf(*frame);
    // If the text's area grew from 200 to 260, the frame becomes 60 taller and moves by 30, which
    // holds the lower edge of a frame placed by its centre.
    frame->rect.size = {own.size.x, own.size.y + extra};
    frame->rect.position = {own.position.x, own.position.y + extra / 2};
  }
}

void TextSizing::apply(int percent) {
  std::erase_if(authored_, [](const Authored& a) { return a.object.expired(); });
  // Back at 100 after a growth the walk still runs once, since it is what restores the sizes.
  if (percent == 100 && !grown_) return;
  grown_ = percent != 100;
  engine_.forEachRoot([&](platform::GameObject& root) {
    forEachBelow(root, [&](platform::GameObject& o) { size(o, percent); });
  });
  growBox();
}

}  // namespace reading
