/*
 * Builds the objects that panels and plates are made of, each function composing the one below it:
 * `addButton` extends `addLabel`, which extends the local `addChild`. Panels and plates start
 * inactive and are made persistent; their parts are handed over to the parent and returned as
 * references.
 */
#include "reading/panel_objects.h"

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/text_label.h"

namespace reading {
namespace {

platform::GameObject& addChild(platform::GameObject& parent, std::string name, platform::Vec2 position,
                               platform::Vec2 size) {
  auto child = std::make_shared<platform::GameObject>(parent.engine(), std::move(name));
  child->rect.position = child->rect.authoredPosition = position;
  child->rect.size = size;
  // Taken before the pointer is moved away; the reference holds for as long as the parent keeps
  // the child.
  platform::GameObject& made = *child;
  parent.addChild(std::move(child));
  return made;
}

}  // namespace

// The caller gets a share in the panel and turns it on when it is wanted, as `HistoryPanel::open`
// does.
std::shared_ptr<platform::GameObject> makePanel(platform::Engine& engine, std::string name) {
  auto panel = std::make_shared<platform::GameObject>(engine, std::move(name));
  panel->setActive(false);
  panel->rect.size = {1600, 900};
  // Over the whole page, held upright too.
  panel->frame = platform::FrameSlot::Panel;
  auto& sheet = panel->addComponent<platform::Image>();
  sheet.picture = "ui/MenuPanel";
  // Opaque, as the menu is: letters of the page behind would run into the panel's own.
  sheet.tint = {0.07f, 0.07f, 0.11f, 1};
  // The sheet covers the page, so taps that miss the panel's buttons must not reach what lies
  // behind.
  sheet.blocksTaps = true;
  engine.makePersistent(*panel);
  return panel;
}

// Unlike a panel, a plate takes its opacity from the caller, sets no frame slot or tap blocking,
// and carries its label on the same object, so `setText` works on the plate directly.
std::shared_ptr<platform::GameObject> makePlate(platform::Engine& engine, std::string name,
                                                platform::Vec2 position, platform::Vec2 size, float opacity,
                                                float fontSize) {
  auto plate = std::make_shared<platform::GameObject>(engine, std::move(name));
  plate->setActive(false);
  plate->rect.position = plate->rect.authoredPosition = position;
  plate->rect.size = size;
  auto& backing = plate->addComponent<platform::Image>();
  backing.picture = "ui/MenuPanel";
  backing.tint = {0.08f, 0.08f, 0.12f, opacity};
  auto& label = plate->addComponent<platform::TextLabel>();
  label.fontSize = fontSize;
  label.align = platform::TextAlign::Center;
  engine.makePersistent(*plate);
  return plate;
}

platform::GameObject& addGroup(platform::GameObject& parent, std::string name) {
  // At no offset and with the parent's size, the group covers the same area as its parent. The
  // size is copied now and does not follow a later change.
  return addChild(parent, std::move(name), {0, 0}, parent.rect.size);
}

platform::GameObject& addLabel(platform::GameObject& parent, std::string name, platform::Vec2 position,
                               platform::Vec2 size, std::u16string text, float fontSize, bool centred) {
  platform::GameObject& label = addChild(parent, std::move(name), position, size);
  auto& t = label.addComponent<platform::TextLabel>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.align = centred ? platform::TextAlign::Center : platform::TextAlign::Left;
  return label;
}

// Label, picture and handler share one object, so `setText` on the returned button changes its
// caption. Captions are centred at size 32.
platform::GameObject& addButton(platform::GameObject& parent, std::string name, platform::Vec2 position,
                                platform::Vec2 size, std::string handler, std::u16string text) {
  platform::GameObject& button = addLabel(parent, std::move(name), position, size, std::move(text), 32, true);
  button.addComponent<platform::Image>().picture = "ui/Button";
  button.addComponent<platform::Button>().handler = std::move(handler);
  return button;
}

void setText(platform::GameObject& object, std::u16string text) {
  // An object without a label is left as it is.
  if (auto* label = object.getComponent<platform::TextLabel>()) label->text = std::move(text);
}

}  // namespace reading
