#include "reading/quick_menu.h"

#include <string>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/text_label.h"
#include "reading/panel_objects.h"
#include "reading/quick_menu_buttons.h"
#include "reading/reading_modes.h"
#include "reading/story_controls.h"

namespace reading {
namespace {

// Small buttons level with the box's lower edge, clear of the text above them, on the right. The row
// starts where seven buttons would end at the box's right margin, so that buttons added to the table
// go on at its right end and move none of those before them.
constexpr std::size_t kRoomFor = 7;
constexpr platform::Vec2 kButtonSize = {110, 40};
constexpr float kGap = 8;
constexpr float kMargin = 16;
constexpr float kRaise = 6;  // of the buttons' middle above the box's lower edge
constexpr float kFontSize = 24;
constexpr platform::Color kOff = {1, 1, 1, 1};
constexpr platform::Color kOn = {1, 0.78f, 0.35f, 1};

void showState(platform::Image* image, bool on) {
  if (image != nullptr) image->tint = on ? kOn : kOff;
}

}  // namespace

void QuickMenu::update(bool wanted, const ReadingModes* modes) {
  platform::SceneInstance* scene = engine_.scene();
  if (scene == nullptr || scene->roots().empty()) return;
  if (sceneMark_.expired() || sceneMark_.lock() != scene->roots().front()) {
    // A new scene: its text box gets a row of its own, once, the first frame it is wanted.
    sceneMark_ = scene->roots().front();
    row_.reset();
    skip_ = auto_ = nullptr;
    platform::GameObject* menu = scene->findAny(kMenuButton);
    menu_ = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<platform::GameObject>();
  }
  auto row = row_.lock();
  if (row == nullptr) {
    if (!wanted) return;
    platform::GameObject* box = scene->findAny(kQuickMenuBox);
    if (box == nullptr) return;
    build(*box);
    row = row_.lock();
  }
  // The box grows upward for a larger text size: the row keeps to its lower edge.
  if (const platform::GameObject* box = row->parent()) {
    const float y = (row->rect.size.y - box->rect.size.y) / 2;
    if (row->rect.position.y != y) row->rect.position.y = y;
  }
  auto menu = menu_.lock();
  // Where the page switches its menu off, the quick menu is off too.
  const bool on = wanted && menu != nullptr && menu->activeInHierarchy();
  if (row->activeSelf() != on) row->setActive(on);
  if (!on) return;
  showState(skip_, modes != nullptr && modes->skipping());
  showState(auto_, modes != nullptr && modes->autoReading());
}

void QuickMenu::build(platform::GameObject& box) {
  auto row = std::make_shared<platform::GameObject>(engine_, std::string(kQuickMenu));
  row->setActive(false);
  row->rect.size = box.rect.size;
  const float y = -box.rect.size.y / 2 + kRaise;
  static_assert(kQuickMenuButtons.size() <= kRoomFor, "the quick menu's row has no room for more");
  float x = box.rect.size.x / 2 - kMargin - kButtonSize.x / 2 -
            static_cast<float>(kRoomFor - 1) * (kButtonSize.x + kGap);
  for (const QuickMenuButton& button : kQuickMenuButtons) {
    platform::GameObject& made = addButton(*row, quickMenuObject(button.action), {x, y}, kButtonSize,
                                           quickMenuHandler(button.action), std::u16string(button.label));
    made.getComponent<platform::TextLabel>()->fontSize = kFontSize;
    // Its own part of the page: held upright, a bar of buttons a thumb can press.
    made.frame = platform::FrameSlot::Quick;
    if (button.action == actions::kSkip) skip_ = made.getComponent<platform::Image>();
    if (button.action == actions::kAuto) auto_ = made.getComponent<platform::Image>();
    x += kButtonSize.x + kGap;
  }
  row_ = row;
  box.addChild(std::move(row));
}

}  // namespace reading
