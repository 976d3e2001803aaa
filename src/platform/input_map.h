// platform/input_map.h — the game's table of inputs and what they do: each key, mouse button, wheel
// step, gamepad button or touch gesture names an action, and the action is run from the handler
// registry by that name. The engine knows no action; the layer that knows the screens fills the table,
// and may replace its entries at any time (a player's own keys).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// The first fourteen are the game's own keys; the rest are there for the player to choose among.
enum class Key {
  Space,
  Enter,
  Right,
  Escape,
  Left,
  Up,
  Down,
  PageUp,
  PageDown,
  H,
  L,
  Tab,
  A,
  Ctrl,
  B,
  C,
  D,
  E,
  F,
  G,
  I,
  J,
  K,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  End,
  Insert,
  Delete,
  Backspace
};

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
  // Asked with a key pressed together with Ctrl (Ctrl+W), the key as the call's argument; without it
  // such a key does nothing.
  std::string chord;
};

}  // namespace platform
