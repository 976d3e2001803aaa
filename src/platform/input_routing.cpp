/*
 * Turns taps, keys, gestures and named actions into button presses or calls of registered
 * handlers. A point is resolved to the topmost drawn object that takes presses. A key or gesture
 * is resolved through the engine's input map, or through a small built-in meaning where there is
 * no map. Taps, keys, gestures and named actions first let the map's beforeInput action use the
 * input up; chords and held keys skip that step. The focus methods work on the same notion of a
 * reachable button, so the keyboard gets no further than a tap could.
 */
#include "platform/input_routing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/button.h"
#include "platform/drawn_objects.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text_input.h"
#include "platform/word_table.h"

namespace platform {
namespace {

// keyNames() lists the words in this order and walks every slot, so the array size has to match
// the number of rows.
constexpr std::array<WordEntry<Key>, 64> kKeys = {{
    {"space", Key::Space},
    {"enter", Key::Enter},
    {"right", Key::Right},
    {"escape", Key::Escape},
    {"left", Key::Left},
    {"up", Key::Up},
    {"down", Key::Down},
    {"pageup", Key::PageUp},
    {"pagedown", Key::PageDown},
    {"h", Key::H},
    {"l", Key::L},
    {"tab", Key::Tab},
    {"a", Key::A},
    {"ctrl", Key::Ctrl},
    {"b", Key::B},
    {"c", Key::C},
    {"d", Key::D},
    {"e", Key::E},
    {"f", Key::F},
    {"g", Key::G},
    {"i", Key::I},
    {"j", Key::J},
    {"k", Key::K},
    {"m", Key::M},
    {"n", Key::N},
    {"o", Key::O},
    {"p", Key::P},
    {"q", Key::Q},
    {"r", Key::R},
    {"s", Key::S},
    {"t", Key::T},
    {"u", Key::U},
    {"v", Key::V},
    {"w", Key::W},
    {"x", Key::X},
    {"y", Key::Y},
    {"z", Key::Z},
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {"f1", Key::F1},
    {"f2", Key::F2},
    {"f3", Key::F3},
    {"f4", Key::F4},
    {"f5", Key::F5},
    {"f6", Key::F6},
    {"f7", Key::F7},
    {"f8", Key::F8},
    {"f9", Key::F9},
    {"f10", Key::F10},
    {"f11", Key::F11},
    {"f12", Key::F12},
    {"home", Key::Home},
    {"end", Key::End},
    {"insert", Key::Insert},
    {"delete", Key::Delete},
    {"backspace", Key::Backspace},
}};

// Looks at the component alone. The tree searches and reachable() test activeInHierarchy()
// themselves.
bool liveButton(const GameObject& o) {
  auto* button = o.getComponent<Button>();
  return button != nullptr && button->enabled() && button->interactable;
}

bool blockingPanel(const GameObject& o) {
  auto* image = o.getComponent<Image>();
  return image != nullptr && image->enabled() && image->blocksTaps;
}

// The page a player sees (the canvas, or the page laid out upright). A panel parked beyond it, waiting
// to slide in, holds no button the focus can reach.
bool onStage(const CanvasRect& area, const CanvasRect& page) {
  // Only the centre counts, and the edge itself is outside: on a page 1280 wide centred at 640, a
  // button centred at 1280 is 640 away, which is not less than 640, so it is left out.
  return std::abs(area.centre.x - page.centre.x) < page.size.x / 2 &&
         std::abs(area.centre.y - page.centre.y) < page.size.y / 2;
}

// A button that is not interactable does not count, so unless its object also has a blocking image
// or a text input, the press goes on to what lies below.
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

// Built on the first call and kept, so the reference stays valid for later callers.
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

// The text input is tested first, so an object with both an input and a button takes the focus,
// even while a scene is loading. A target with neither is a panel that only stops the press.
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

// The target is looked up before release() runs the map's actions, so something those actions
// bring up under the point is not pressed by the same tap.
InputRouting::Press InputRouting::tap(Vec2 point) {
  return release(point, pressable(point));
}

InputRouting::Press InputRouting::release(Vec2 point, const GameObject* downOn) {
  // Only Declined lets the tap go on to the object below. Pressed is reported as Clicked and any
  // other answer as Blocked, which includes the Ignored that act() gives for a name with no
  // action.
  if (InputMap* map = engine_.inputMap()) {
    if (usedUp(*map)) return Press::Blocked;
    if (!map->tap.empty())
      if (const KeyResult taken = act(map->tap); taken != KeyResult::Declined)
        return taken == KeyResult::Pressed ? Press::Clicked : Press::Blocked;
  }
  // Looked up afresh because the actions above may have changed the screen. `downOn` is only
  // compared by address and never dereferenced.
  GameObject* target = pressable(point);
  return target != nullptr && target == downOn ? press(*target) : Press::Blocked;
}

// A map replaces the built-in meanings entirely: with a map that does not bind Escape, Escape is
// ignored and does not quit.
InputRouting::KeyResult InputRouting::key(Key key) {
  if (engine_.inputMap() != nullptr) return routed(key);
  switch (key) {
    case Key::Space:
    case Key::Enter:
    case Key::Right:
      return pressPageControl();
    case Key::Escape:
      return KeyResult::Quit;
    default:
      return KeyResult::Ignored;
  }
}

InputRouting::KeyResult InputRouting::gesture(Gesture gesture) {
  if (engine_.inputMap() != nullptr) return routed(gesture);
  if (gesture == Gesture::WheelDown || gesture == Gesture::PadA) return pressPageControl();
  return KeyResult::Ignored;
}

InputRouting::KeyResult InputRouting::routed(const Input& input) {
  // key() and gesture() have already tested that there is a map. beforeInput runs ahead of
  // bound(), so a panel it opens or closes is taken into account when the bindings are chosen.
  InputMap& map = *engine_.inputMap();
  if (usedUp(map)) return KeyResult::Ignored;
  // An action may decline (a focus key where no focus is kept): the next binding of the input acts.
  for (const InputBinding* binding : bound(map, input))
    if (const KeyResult result = act(binding->action); result != KeyResult::Declined) return result;
  return KeyResult::Ignored;
}

// The action receives the key as its integer argument, the enum's value, so one action can serve
// every chord.
InputRouting::KeyResult InputRouting::chord(Key key) {
  const InputMap* map = engine_.inputMap();
  if (map == nullptr || map->chord.empty()) return KeyResult::Ignored;
  return act(map->chord, true, static_cast<int>(key));
}

// Hands a Declined back to the caller, since there is no further binding to try here.
InputRouting::KeyResult InputRouting::action(std::string_view name) {
  if (const InputMap* map = engine_.inputMap(); map != nullptr && usedUp(*map)) return KeyResult::Ignored;
  return act(name);
}

// An unknown name gives Ignored, not Declined, so routed() stops at such a binding and does not
// try the next one. The call carries this object, through which an action can turn the page or
// move the focus.
InputRouting::KeyResult InputRouting::act(std::string_view action, bool down, int argument) {
  const Action* found = engine_.handlers().findAction(action);
  if (found == nullptr) return KeyResult::Ignored;
  // A copy: the action may change the table that holds its name, or the registry.
  const Action run = *found;
  return run(ActionCall{this, down, argument});
}

// This runs the action and does not merely ask, so it must be called once per input. Any answer
// but Pressed lets the input carry on.
bool InputRouting::usedUp(const InputMap& map) {
  return !map.beforeInput.empty() && act(map.beforeInput) == KeyResult::Pressed;
}

// The first pass finds the first panel in table order whose root is on; the second collects that
// panel's bindings. With "log" listed before "menu" and both on, only the bindings of "log" count.
// With no panel on, `openPanel` stays empty and so matches the page's bindings.
std::vector<const InputBinding*> InputRouting::bound(const InputMap& map, const Input& input) const {
  std::string_view openPanel, looked;
  for (const InputBinding& binding : map.bindings) {
    // `looked` saves walking the roots again for neighbouring bindings of the same panel.
    if (binding.panel.empty() || !openPanel.empty() || binding.panel == looked) continue;
    looked = binding.panel;
    engine_.forEachRoot([&](GameObject& root) {
      if (openPanel.empty() && root.activeSelf() && root.name() == binding.panel) openPanel = binding.panel;
    });
  }
  std::vector<const InputBinding*> found;
  for (const InputBinding& binding : map.bindings)
    if (!binding.held && binding.panel == openPanel && binding.input == input) found.push_back(&binding);
  return found;
}

// Anything but a real click gives Ignored, also a press dropped during a load, so an action that
// returns this result keeps the input from later bindings.
InputRouting::KeyResult InputRouting::pressPageControl() {
  GameObject* page = liveButtonBoundTo(kNextPage);
  // A key turns the page only where a tap could: not while a choice or a menu lies over it, whatever
  // of that panel (an option, say) is on top at the page's centre.
  if (page == nullptr || !reachable(*page)) return KeyResult::Ignored;
  return press(*page) == Press::Clicked ? KeyResult::Pressed : KeyResult::Ignored;
}

// The first held binding of the key acts, whatever panel it names. True means the map holds the
// key, not that an action was found; without a map nothing runs and only the answer for Ctrl is
// given.
bool InputRouting::hold(Key key, bool down) {
  const InputMap* map = engine_.inputMap();
  if (map == nullptr) return key == Key::Ctrl;
  for (const InputBinding& binding : map->bindings)
    if (binding.held && binding.input == Input(key)) {
      act(binding.action, down);
      return true;
    }
  return false;
}

bool InputRouting::reachable(GameObject& button) const {
  if (!button.activeInHierarchy() || !liveButton(button)) return false;
  auto area = drawn_.areaOf(button);
  // Only blocking panels cover a button: another button over its centre does not. A button with no
  // drawn area counts as reachable.
  return !(area && drawn_.drawnOver(button, area->centre, blockingPanel));
}

// An object that is off closes its whole subtree. The result may still lie under a panel, so
// callers test reachable() as well.
GameObject* InputRouting::liveButtonBoundTo(std::string_view handler) const {
  GameObject* found = nullptr;
  auto search = [&](auto& self, GameObject& o) -> void {
    // The walk over the roots is not cut short, so once a button is found each remaining root
    // returns here at once.
    if (found != nullptr || !o.activeInHierarchy()) return;
    if (liveButton(o) && o.getComponent<Button>()->handler == handler) {
      found = &o;
      return;
    }
    for (const auto& child : o.children()) self(self, *child);
  };
  engine_.forEachRoot([&](GameObject& root) { search(search, root); });
  return found;
}

// A button without a drawn area is left out although reachable() accepts it, because it has no
// place to be sorted by.
std::vector<GameObject*> InputRouting::focusOrder() const {
  struct Placed {
    GameObject* object;
    CanvasRect area;
  };
  std::vector<Placed> placed;
  auto search = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy()) return;
    if (liveButton(o) && reachable(o))
      if (auto area = drawn_.areaOf(o); area && onStage(*area, drawn_.page())) placed.push_back({&o, *area});
    for (const auto& child : o.children()) self(self, *child);
  };
  engine_.forEachRoot([&](GameObject& root) { search(search, root); });
  // The canvas's y grows upwards; a row is the buttons whose tops are level to within half a pixel.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    // Tops at 300 and 299.75 share a row and go by their left edges; tops at 300 and 299 are two
    // rows, the one at 300 first.
    if (std::abs(a.area.top() - b.area.top()) > 0.5f) return a.area.top() > b.area.top();
    return a.area.left() < b.area.left();
  });
  std::vector<GameObject*> order;
  for (const Placed& p : placed) order.push_back(p.object);
  return order;
}

// The opposite of the test pressPageControl() starts with, so on a given screen a key either turns
// the page or moves the focus, never both.
bool InputRouting::focusScreen() const {
  GameObject* page = liveButtonBoundTo(kNextPage);
  return page == nullptr || !reachable(*page);
}

InputRouting::KeyResult InputRouting::moveFocus(int step) {
  if (!focusScreen()) return KeyResult::Declined;
  const std::vector<GameObject*> order = focusOrder();
  if (order.empty()) return KeyResult::Declined;
  const auto size = static_cast<int>(order.size());
  // The order is worked out anew for each step, so a focused button that has since been covered or
  // switched off is not found and counts as no focus.
  const auto at = std::find(order.begin(), order.end(), engine_.focused());
  // With none focused yet the ring starts on the first button, so the first step leaves it.
  const int from = at != order.end() ? static_cast<int>(at - order.begin()) : 0;
  // The remainder of a negative number is negative in C++, hence the second one: with 5 buttons,
  // from 0 by -1 gives -1, then 4.
  const int next = ((from + step) % size + size) % size;
  engine_.setFocused(order[static_cast<std::size_t>(next)]);
  return KeyResult::Pressed;
}

InputRouting::KeyResult InputRouting::pressFocus() {
  GameObject* focused = engine_.focused();
  // Tested again here because a panel may have come over the button since it took the focus.
  if (focused == nullptr || !focusScreen() || !reachable(*focused)) return KeyResult::Declined;
  return press(*focused) == Press::Clicked ? KeyResult::Pressed : KeyResult::Ignored;
}

}  // namespace platform
