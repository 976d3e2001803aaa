// platform/sdl/sdl_input.h — the player's hands: clicks, touches, keys, the wheel and a gamepad, turned
// into the taps, keys and gestures of the input routing; typing goes to the text input last clicked.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/game_object.h"
#include "platform/input_routing.h"
#include "platform/sdl/text_entry.h"

namespace platform {
class DrawnObjects;
class Engine;
class Log;
}  // namespace platform

namespace platform::sdl {

class SdlWindow;

class SdlInput {
 public:
  enum class Outcome { Continue, Quit };

  SdlInput(Engine& engine, const SdlWindow& window, const DrawnObjects& drawn, Log& log);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  Outcome handle(const SDL_Event& event);

  const TextEntry& textEntry() const { return entry_; }
  // Whether a press at the window's point (x, y), in its own coordinates, would land on a text input.
  // The web page asks during the tap itself, before the game has seen it: only then may it focus its
  // field and bring up the phone's keyboard.
  bool textInputAt(int x, int y) const;
  // The keyboard goes to the text input on `object`, as after a tap on it (a screen reader's focus on
  // the web page's field).
  void focusTextInput(GameObject& object) { focus(object); }

 private:
  void pointerDown(Vec2 canvasPoint);
  void pointerUp(Vec2 canvasPoint);
  void wheel(const SDL_MouseWheelEvent& event);
  // The pointer moved while down: a drag step for each step of the way it went up or down.
  void pointerMoved(Vec2 canvasPoint);
  // A touch let go: a swipe down or a long press instead of a tap when it moved down far or lasted long.
  void fingerUp(const SDL_TouchFingerEvent& event, Vec2 canvasPoint);
  void padButton(const SDL_ControllerButtonEvent& event);
  Outcome key(const SDL_KeyboardEvent& event);
  void keyUp(const SDL_KeyboardEvent& event);
  static std::optional<Key> keyOf(SDL_Keycode code);

  void focus(GameObject& object);
  void endEditing();
  void type(const char* utf8);
  void eraseLetter();

  const SdlWindow& window_;
  const DrawnObjects& drawn_;
  InputRouting routing_;
  TextEntry entry_;
  std::weak_ptr<GameObject> pressed_;  // under the pointer when it went down
  bool tapping_ = false;               // the pointer is down and has not been dragged
  std::optional<float> dragFrom_;      // canvas y where the pointer went down or its last drag step was

  struct Touch {
    float x = 0, y = 0;  // as fractions of the window
    Uint32 at = 0;       // ms
  };
  std::optional<Touch> touch_;  // where and when the finger went down
  bool pads_ = false;           // the game controller subsystem is up
};

}  // namespace platform::sdl
