// platform/sdl/sdl_input.h — the player's hands: a click or tap presses what was drawn on top under it,
// Space / Enter / → turn the page, typing goes to the text input last clicked.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/sdl/text_entry.h"

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace platform::sdl {

class DrawnObjects;
class SdlWindow;

class SdlInput {
 public:
  static constexpr const char* kNextPage = "BTN.NextPage";

  enum class Outcome { Continue, Quit };

  SdlInput(Engine& engine, const SdlWindow& window, const DrawnObjects& drawn, Log& log);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  Outcome handle(const SDL_Event& event);

  const TextEntry& textEntry() const { return entry_; }

 private:
  void pointerDown(Vec2 canvasPoint);
  void pointerUp(Vec2 canvasPoint);
  GameObject* pressable(Vec2 canvasPoint) const;
  Outcome key(const SDL_KeyboardEvent& event);
  bool pressNextPage();

  void focus(GameObject& object);
  void endEditing();
  void type(const char* utf8);
  void eraseLetter();

  Engine& engine_;
  const SdlWindow& window_;
  const DrawnObjects& drawn_;
  Log& log_;
  TextEntry entry_;
  std::weak_ptr<GameObject> pressed_;  // under the pointer when it went down
};

}  // namespace platform::sdl
