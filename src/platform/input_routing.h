// platform/input_routing.h — where the player's taps and keys go, whatever delivers them (the window,
// a script): a tap presses what is drawn on top under it, the page keys press the page control unless a
// panel covers it, and nothing is pressed while the next scene loads. The game may bind the other keys
// and gestures (the wheel, the other mouse buttons, a gamepad, touch gestures) to its own controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

class DrawnObjects;
class Engine;
class GameObject;
class Log;

enum class Key { Space, Enter, Right, Escape, Left, Up, Down, PageUp, PageDown, H, L, Tab, A, Ctrl };

// Pointer, gamepad and touch input beyond a tap.
enum class Gesture {
  WheelUp,
  WheelDown,
  RightClick,
  MiddleClick,
  PadA,
  PadB,
  PadLeftShoulder,
  PadRightShoulder,
  SwipeDown,
  LongPress,
  // A pointer held down and moved by one step of a list's lines, up or down.
  DragUp,
  DragDown,
};

// Keys by the names scripts use: "space", "enter", "right", "escape", "left", "pageup", ….
std::optional<Key> keyNamed(std::string_view name);
const std::vector<std::string>& keyNames();

class InputRouting;

// The game's meaning of the keys and gestures it binds, set on the engine by the layer that knows the
// screens. Without it the routing keeps its own: the page keys, and Escape quits.
class InputBindings {
 public:
  enum class Result { Pressed, Ignored, Quit };

  virtual ~InputBindings() = default;
  // Asked before any tap, key or gesture: true when it is used up (the hidden text box shown again).
  virtual bool takesInput() = 0;
  // Asked for a tap before it lands: the control a tap anywhere on this screen presses (a movie's skip
  // control); null to let the tap press what lies under it.
  virtual GameObject* tapControl(InputRouting& routing) = 0;
  // None: the routing's own meaning of the key.
  virtual std::optional<Result> key(Key key, InputRouting& routing) = 0;
  virtual Result gesture(Gesture gesture, InputRouting& routing) = 0;
  // Ctrl held down (`down`) or let go; not asked for takesInput(), so that a held key never shows the
  // text box again.
  virtual void hold(Key key, bool down) = 0;
};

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
  using KeyResult = InputBindings::Result;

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
  // presses only what it went down on, and only when the game's bindings let the tap land.
  Press release(Vec2 canvasPoint, const GameObject* downOn);
  // Space, Enter and → press the page control where a tap on it would reach it, and Escape quits, unless
  // the game's bindings give them a meaning of their own; the other keys mean what the bindings make of
  // them.
  KeyResult key(Key key);
  // Nothing without the game's bindings but the wheel down and the pad's A, which act as the page keys.
  KeyResult gesture(Gesture gesture);
  // A key held down and let go: only Ctrl is held so (it skips while held). False for any other key.
  bool hold(Key key, bool down);

  // The page keys' own meaning, for bindings that give a key of theirs the same.
  KeyResult pressPageControl();
  // A live button, on and not covered by a panel at its centre: a tap there would reach it.
  bool reachable(GameObject& button) const;
  // The first live button, in tree order, that runs `handler`; null when none is on.
  GameObject* liveButtonBoundTo(std::string_view handler) const;

 private:
  InputBindings* bindings() const;

  Engine& engine_;
  const DrawnObjects& drawn_;
  Log& log_;
};

}  // namespace platform
