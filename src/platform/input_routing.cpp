#include "platform/input_routing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/button.h"
#include "platform/drawn_objects.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/reading_controls.h"
#include "platform/text_input.h"
#include "platform/word_table.h"

namespace platform {
namespace {

constexpr std::array<WordEntry<Key>, 7> kKeys = {{
    {"space", Key::Space},
    {"enter", Key::Enter},
    {"right", Key::Right},
    {"escape", Key::Escape},
    {"tab", Key::Tab},
    {"a", Key::A},
    {"ctrl", Key::Ctrl},
}};

bool liveButton(const GameObject& o) {
  auto* button = o.getComponent<Button>();
  return button != nullptr && button->enabled() && button->interactable;
}

bool blockingPanel(const GameObject& o) {
  auto* image = o.getComponent<Image>();
  return image != nullptr && image->enabled() && image->blocksTaps;
}

bool acceptsPress(const GameObject& o) {
  if (liveButton(o) || blockingPanel(o)) return true;
  auto* input = o.getComponent<TextInput>();
  return input != nullptr && input->enabled();
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  const std::optional<WordEntry<Key>> entry = lookup(kKeys, name);
  return entry ? std::optional(entry->value) : std::nullopt;
}

const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& entry : kKeys) out.emplace_back(entry.word);
    return out;
  }();
  return names;
}

InputRouting::InputRouting(Engine& engine, const DrawnObjects& drawn, Log& log)
    : engine_(engine), drawn_(drawn), log_(log) {}

GameObject* InputRouting::pressable(Vec2 point) const {
  return drawn_.topmost(point, acceptsPress);
}

InputRouting::Press InputRouting::press(GameObject& target) {
  if (auto* input = target.getComponent<TextInput>(); input != nullptr && input->enabled())
    return Press::Focus;
  auto* button = target.getComponent<Button>();
  if (button == nullptr) return Press::Blocked;
  // The screen is already being replaced: a tap now would overrule where it is going.
  if (engine_.loadPending()) {
    log_.write("button " + target.name() + ": tap ignored, the next scene is still loading");
    return Press::Dropped;
  }
  if (!engine_.click(target)) {
    log_.write("button " + target.name() + ": no handler named \"" + button->handler + "\"");
    return Press::Unhandled;
  }
  return Press::Clicked;
}

InputRouting::Press InputRouting::tap(Vec2 point) {
  GameObject* target = pressable(point);
  return target != nullptr ? press(*target) : Press::Blocked;
}

InputRouting::KeyResult InputRouting::key(Key key) {
  if (key == Key::Escape) return KeyResult::Quit;
  switch (key) {
    case Key::Tab:
    case Key::A:
      if (reading_ == nullptr) return KeyResult::Ignored;
      if (key == Key::Tab)
        reading_->toggleSkip();
      else
        reading_->toggleAuto();
      return KeyResult::Pressed;
    case Key::Ctrl:
      return KeyResult::Ignored;  // pressed and let go at once: nothing held
    default:
      break;
  }
  GameObject* page = pageControl();
  if (page == nullptr) return KeyResult::Ignored;
  // A key turns the page only where a tap could: not while a choice or a menu lies over it, whatever
  // of that panel (an option, say) is on top at the page's centre.
  if (auto area = drawn_.areaOf(*page); area && drawn_.drawnOver(*page, area->centre, blockingPanel))
    return KeyResult::Ignored;
  return press(*page) == Press::Clicked ? KeyResult::Pressed : KeyResult::Ignored;
}

bool InputRouting::hold(Key key) {
  if (key != Key::Ctrl) return false;
  if (reading_ != nullptr) reading_->holdSkip(true);
  return true;
}

bool InputRouting::release(Key key) {
  if (key != Key::Ctrl) return false;
  if (reading_ != nullptr) reading_->holdSkip(false);
  return true;
}

GameObject* InputRouting::pageControl() const {
  GameObject* found = nullptr;
  auto search = [&](auto& self, GameObject& o) -> void {
    if (found != nullptr || !o.activeInHierarchy()) return;
    if (liveButton(o) && o.getComponent<Button>()->handler == kNextPage) {
      found = &o;
      return;
    }
    for (const auto& child : o.children()) self(self, *child);
  };
  engine_.forEachRoot([&](GameObject& root) { search(search, root); });
  return found;
}

}  // namespace platform
