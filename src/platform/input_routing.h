// platform/input_routing.h — where the player's taps and keys go, whatever delivers them (the window,
// a script): a tap presses what is drawn on top under it, a key or a gesture runs the action the game's
// input map binds it to, and nothing is pressed while the next scene loads. Without a map the page keys
// press the page control and Escape quits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handler_registry.h"
#include "platform/input_map.h"
#include "platform/math.h"

namespace platform {

class DrawnObjects;
class Engine;
class GameObject;
class Log;

// Keys by the names scripts use: "space", "enter", "right", "escape", "left", "pageup", ….
std::optional<Key> keyNamed(std::string_view name);
const std::vector<std::string>& keyNames();

class InputRouting {
 public:
  static constexpr std::string_view kNextPage = "BTN.NextPage";

  enum class Press {
    Clicked,  // the button's handler ran
    Focus,    // a text input: the backend gives it the keyboard
    Blocked,  // a panel took the press, or nothing was there
    Dropped,  // a scene load is pending
    Unhandled
  };
  using KeyResult = ActionResult;

  // `drawn` is where things are on the stage, as the player last saw it.
  InputRouting(Engine& engine, const DrawnObjects& drawn, Log& log);

  // What a press at the canvas point lands on: a live button, a text input, or a panel that keeps
  // presses from what lies below it; null when none.
  GameObject* pressable(Vec2 canvasPoint) const;
  // Presses what pressable() found (or a button found another way).
  Press press(GameObject& target);
  // A press let go where it went down.
  Press tap(Vec2 canvasPoint);
  // A press let go at `canvasPoint` that went down on `downOn` (null: on nothing that takes presses): it
  // presses only what it went down on, and only when the game's map lets the tap land.
  Press release(Vec2 canvasPoint, const GameObject* downOn);
  // The action the map binds the key to; without a map Space, Enter and → press the page control where
  // a tap on it would reach it, and Escape quits.
  KeyResult key(Key key);
  // Likewise; without a map the wheel down and the pad's A act as the page keys.
  KeyResult gesture(Gesture gesture);
  // A key pressed with Ctrl held: the map's chord action, where it has one.
  KeyResult chord(Key key);
  // A key held down and let go, where the map holds it (Ctrl, without a map). False for any other key.
  bool hold(Key key, bool down);
  // Runs the action of that name as an input bound to it would (a hidden text box is shown again
  // first); Ignored when there is none.
  KeyResult action(std::string_view name);

  // The page keys' own meaning, for actions that turn the page.
  KeyResult pressPageControl();
  // A live button, on and not covered by a panel at its centre: a tap there would reach it.
  bool reachable(GameObject& button) const;
  // The first live button, in tree order, that runs `handler`; null when none is on.
  GameObject* liveButtonBoundTo(std::string_view handler) const;

  // The buttons on the stage a tap could reach now, in reading order: top to bottom, then left to right.
  std::vector<GameObject*> focusOrder() const;
  // Where the keyboard and the pad move a focus: a screen of buttons, not a story page whose page
  // control is reachable (there the arrows keep their meaning).
  bool focusScreen() const;
  // Moves the focus by `step` buttons in reading order, round the ends (from none: from the first, as
  // where the ring starts); Declined
  // where the screen takes no focus.
  KeyResult moveFocus(int step);
  // Presses the focused button; Declined when none is focused, so the key keeps its other meaning.
  KeyResult pressFocus();

 private:
  // The bindings of `input` that count now, in table order: the open panel's, else the page's.
  std::vector<const InputBinding*> bound(const InputMap& map, const Input& input) const;
  // The map's input before the rest, when it used the input up.
  bool usedUp(const InputMap& map);
  KeyResult routed(const Input& input);
  KeyResult act(std::string_view action, bool down = true, int argument = 0);

  Engine& engine_;
  const DrawnObjects& drawn_;
  Log& log_;
};

}  // namespace platform
