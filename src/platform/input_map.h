// platform/input_map.h — the game's table of inputs and what they do: each key, mouse button, wheel
// step, gamepad button or touch gesture names an action, and the action is run from the handler
// registry by that name. The engine knows no action; the layer that knows the screens fills the table,
// and may replace its entries at any time (a player's own keys).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class Key { Space, Enter, Right, Escape, Left, Up, Down, PageUp, PageDown, H, L, Tab, A, V, Ctrl };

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
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  SwipeDown,
  LongPress,
  // A pointer held down and moved by one step of a list's lines, up or down.
  DragUp,
  DragDown,
};

using Input = std::variant<Key, Gesture>;

struct InputBinding {
  Input input;
  std::string action;
  // Empty: on the page. Otherwise the name of a persistent root (a panel): while it is on, only the
  // bindings of that panel count, and an input it does not bind does nothing.
  std::string panel;
  // The action is told when the key goes down and when it is let go (Ctrl skips while held); such an
  // input is never pressed as a key.
  bool held = false;
};

struct InputMap {
  std::vector<InputBinding> bindings;  // panels are looked at in the order they first appear
  // Asked before any tap, key or gesture (not a held key's): Pressed when it used the input up.
  std::string beforeInput;
  // Asked before a tap lands: Declined to let it press what lies under it.
  std::string tap;
};

}  // namespace platform
