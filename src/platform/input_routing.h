// platform/input_routing.h — where the player's taps and keys go, whatever delivers them (the window,
// a script): a tap presses what is drawn on top under it, the page keys press the page control unless a
// panel covers it, and nothing is pressed while the next scene loads.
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
class ReadingControls;

enum class Key { Space, Enter, Right, Escape, Tab, A, Ctrl };

// Keys by the names scripts use: "space", "enter", "right", "escape", "tab", "a", "ctrl".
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
  enum class KeyResult { Pressed, Ignored, Quit };

  // `drawn` is where things are on the stage, as the player last saw it.
  InputRouting(Engine& engine, const DrawnObjects& drawn, Log& log);

  // What a press at the canvas point lands on: a live button, a text input, or a panel that keeps
  // presses from what lies below it; null when none.
  GameObject* pressable(Vec2 canvasPoint) const;
  // Presses what pressable() found (or a button found another way).
  Press press(GameObject& target);
  // A press let go where it went down.
  Press tap(Vec2 canvasPoint);
  // Space, Enter and → press the page control where a tap on it would reach it; Escape quits. Tab
  // switches skip on or off, A auto-reading; Ctrl skips while it is held.
  KeyResult key(Key key);
  // A key held down and let go: only Ctrl means anything held. False for a key that is not held so.
  bool hold(Key key);
  bool release(Key key);

  // None: the reading keys do nothing.
  void setReadingControls(ReadingControls* controls) { reading_ = controls; }

 private:
  GameObject* pageControl() const;

  Engine& engine_;
  const DrawnObjects& drawn_;
  Log& log_;
  ReadingControls* reading_ = nullptr;
};

}  // namespace platform
