#include "platform/sdl/sdl_input.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/drawn_objects.h"
#include "platform/log.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_input.h"
#include "platform/utf.h"

namespace platform::sdl {

namespace {

// A touch that moves down this far (a fraction of the window's height), more down than sideways, is a
// swipe; one held this long without moving is a long press.
constexpr float kSwipeDistance = 0.12f;
constexpr float kStillDistance = 0.02f;
constexpr Uint32 kLongPressMs = 600;
// A pointer moved this far while down (canvas units, half a line of the history) is a drag step, and no
// longer a press of what it went down on.
constexpr float kDragStep = 60;

}  // namespace

SdlInput::SdlInput(Engine& engine, const SdlWindow& window, const DrawnObjects& drawn, Log& log)
    : window_(window), drawn_(drawn), routing_(engine, drawn, log) {
  // Gamepads are opened as they are plugged in (SDL announces those present at start too).
  pads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!pads_) log.write(std::string("input: no gamepads: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
  if (pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Outcome::Quit;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Outcome::Quit;
      // A Ctrl let go in another window never comes back as a key up here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) routing_.hold(Key::Ctrl, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; the mouse copies SDL makes of them are not pressed twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_RIGHT)
        routing_.gesture(Gesture::RightClick);
      if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_MIDDLE)
        routing_.gesture(Gesture::MiddleClick);
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // The renderer has already turned the window position into canvas pixels, through the bars.
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(screenToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      else
        pointerUp(screenToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
        pointerMoved(screenToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_FINGERMOTION:
      pointerMoved(window_.fractionToCanvas(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) wheel(event.wheel);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Likewise a touch, as a fraction of the page.
      Vec2 point = window_.fractionToCanvas(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) {
        touch_ = Touch{event.tfinger.x, event.tfinger.y, event.tfinger.timestamp};
        pointerDown(point);
      } else {
        fingerUp(event.tfinger, point);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Kept open until the subsystem goes; SDL closes it when it is unplugged.
      SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      padButton(event.cbutton);
      break;
    case SDL_KEYDOWN:
      return key(event.key);
    case SDL_KEYUP:
      keyUp(event.key);
      break;
    case SDL_TEXTINPUT:
      type(event.text.text);
      break;
    case SDL_TEXTEDITING:
      if (entry_.input() != nullptr) entry_.composition = utf8ToUtf16(event.edit.text).value_or(u"");
      break;
    case SDL_TEXTEDITING_EXT:
      if (entry_.input() != nullptr) entry_.composition = utf8ToUtf16(event.editExt.text).value_or(u"");
      // SDL allocates the long composition text for the one who reads it.
      SDL_free(event.editExt.text);
      break;
    default:
      break;
  }
  return Outcome::Continue;
}

bool SdlInput::textInputAt(int x, int y) const {
  GameObject* target = routing_.pressable(window_.windowToCanvas(x, y));
  return target != nullptr && target->getComponent<TextInput>() != nullptr;
}

void SdlInput::pointerDown(Vec2 point) {
  dragFrom_ = point.y;
  tapping_ = true;
  GameObject* target = routing_.pressable(point);
  pressed_ = target != nullptr ? target->weak_from_this() : std::weak_ptr<GameObject>();
  if (target == nullptr || target->getComponent<TextInput>() == nullptr) endEditing();
}

// A press counts when the pointer is let go over what it went down on, as with any button; the routing
// decides the rest, as for a script's tap (a hidden text box shown again takes it whole).
void SdlInput::pointerUp(Vec2 point) {
  dragFrom_.reset();
  auto pressed = pressed_.lock();
  pressed_.reset();
  if (!std::exchange(tapping_, false)) return;
  if (routing_.release(point, pressed.get()) == InputRouting::Press::Focus && pressed != nullptr)
    focus(*pressed);
}

void SdlInput::pointerMoved(Vec2 point) {
  if (!dragFrom_) return;
  // Canvas y grows upwards.
  while (point.y - *dragFrom_ >= kDragStep || *dragFrom_ - point.y >= kDragStep) {
    const bool up = point.y > *dragFrom_;
    *dragFrom_ += up ? kDragStep : -kDragStep;
    pressed_.reset();
    tapping_ = false;
    routing_.gesture(up ? Gesture::DragUp : Gesture::DragDown);
  }
}

void SdlInput::wheel(const SDL_MouseWheelEvent& event) {
  int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  for (; steps > 0; --steps) routing_.gesture(Gesture::WheelUp);
  for (; steps < 0; ++steps) routing_.gesture(Gesture::WheelDown);
}

void SdlInput::fingerUp(const SDL_TouchFingerEvent& event, Vec2 point) {
  std::optional<Touch> down = touch_;
  touch_.reset();
  dragFrom_.reset();
  if (down) {
    const float dx = event.x - down->x, dy = event.y - down->y;  // y grows downwards
    if (dy >= kSwipeDistance && dy > std::abs(dx)) {
      pressed_.reset();
      tapping_ = false;
      routing_.gesture(Gesture::SwipeDown);
      return;
    }
    if (std::abs(dx) < kStillDistance && std::abs(dy) < kStillDistance &&
        event.timestamp - down->at >= kLongPressMs) {
      pressed_.reset();
      tapping_ = false;
      routing_.gesture(Gesture::LongPress);
      return;
    }
  }
  pointerUp(point);
}

void SdlInput::padButton(const SDL_ControllerButtonEvent& event) {
  static constexpr std::pair<SDL_GameControllerButton, Gesture> kPadButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, Gesture::PadA},
      {SDL_CONTROLLER_BUTTON_B, Gesture::PadB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Gesture::PadLeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Gesture::PadRightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Gesture::PadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Gesture::PadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Gesture::PadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Gesture::PadRight},
  };
  for (const auto& [button, gesture] : kPadButtons)
    if (event.button == button) {
      routing_.gesture(gesture);
      return;
    }
}

SdlInput::Outcome SdlInput::key(const SDL_KeyboardEvent& event) {
  SDL_Keycode code = event.keysym.sym;
  if (entry_.input() != nullptr) {
    // While the IME composes, its keys are its own.
    if (!entry_.composition.empty()) return Outcome::Continue;
    if (code == SDLK_BACKSPACE) eraseLetter();
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_ESCAPE) endEditing();
    return Outcome::Continue;
  }
  std::optional<Key> key = keyOf(code);
  if (!key) return Outcome::Continue;
  // Ctrl skips for as long as it is held.
  if (*key == Key::Ctrl) {
    if (event.repeat == 0) routing_.hold(Key::Ctrl, true);
    return Outcome::Continue;
  }
  // A held Escape would open and answer the quit question, or the menu, over and over.
  if (event.repeat != 0) return Outcome::Continue;
  if (*key != Key::Escape && (event.keysym.mod & (KMOD_ALT | KMOD_GUI)) != 0) return Outcome::Continue;
  // With Ctrl, a key is no key of the table's: only the map's chord hears it (to refuse Ctrl+W).
  if (*key != Key::Escape && (event.keysym.mod & KMOD_CTRL) != 0) {
    routing_.chord(*key);
    return Outcome::Continue;
  }
  return routing_.key(*key) == InputRouting::KeyResult::Quit ? Outcome::Quit : Outcome::Continue;
}

void SdlInput::keyUp(const SDL_KeyboardEvent& event) {
  if (keyOf(event.keysym.sym) == Key::Ctrl) routing_.hold(Key::Ctrl, false);
}

std::optional<Key> SdlInput::keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_h:
      return Key::H;
    case SDLK_l:
      return Key::L;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_a:
      return Key::A;
    case SDLK_v:
      return Key::V;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Ctrl;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      break;
  }
  // Letters, digits and F1 to F12, by the names scripts give them.
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
    return keyNamed(std::string(1, static_cast<char>(code)));
  if (code >= SDLK_F1 && code <= SDLK_F12) return keyNamed("f" + std::to_string(code - SDLK_F1 + 1));
  return std::nullopt;
}

void SdlInput::focus(GameObject& object) {
  entry_.focus(object);
  // The rectangle tells the IME where the text is, in window coordinates. If the object has no
  // drawn area, SDL keeps the previous rectangle.
  if (auto area = drawn_.areaOf(object)) {
    SDL_Rect rect = window_.canvasToWindow(*area);
    SDL_SetTextInputRect(&rect);
  }
  SDL_StartTextInput();
}

void SdlInput::endEditing() {
  entry_.clear();
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlInput::type(const char* utf8) {
  TextInput* input = entry_.input();
  if (input == nullptr) return;
  // Committed text ends the composition. Clearing comes before the early return, since a leftover
  // composition would make key() ignore Backspace and Enter.
  entry_.composition.clear();
  auto typed = utf8ToUtf16(utf8);
  if (!typed || typed->empty()) return;
  // edit() receives the complete new text, not just the added letters.
  input->edit(input->text + *typed);
}

void SdlInput::eraseLetter() {
  TextInput* input = entry_.input();
  if (input == nullptr || input->text.empty()) return;
  std::u16string text = input->text;
  std::size_t cut = text.size() - 1;
  // A character outside the 16-bit range takes two units, which must go together. For "a" followed
  // by U+1F600 (D83D DE00), cut moves from 2 to 1 and "a" remains. A low surrogate without its
  // partner is removed alone.
  if (cut > 0 && text[cut] >= 0xDC00 && text[cut] <= 0xDFFF && text[cut - 1] >= 0xD800 &&
      text[cut - 1] <= 0xDBFF)
    --cut;
  text.erase(cut);
  input->edit(std::move(text));
}

}  // namespace platform::sdl
