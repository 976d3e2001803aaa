// platform/sdl/sdl_input.h — the player's hands: clicks, touches and keys, turned into the taps and keys
// of the input routing; typing goes to the text input last clicked.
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
  // Where Tab, A and a held Ctrl go; none: they do nothing.
  void setReadingControls(ReadingControls* controls) { routing_.setReadingControls(controls); }

 private:
  void pointerDown(Vec2 canvasPoint);
  void pointerUp(Vec2 canvasPoint);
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
};

}  // namespace platform::sdl
