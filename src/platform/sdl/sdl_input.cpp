#include "platform/sdl/sdl_input.h"

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/drawn_objects.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_input.h"
#include "platform/utf.h"

namespace platform::sdl {
namespace {

// What a press lands on: a button, a text input, or a panel that keeps presses from what lies below.
bool acceptsPress(const GameObject& o) {
  if (auto* button = o.getComponent<Button>(); button != nullptr && button->enabled() && button->interactable)
    return true;
  if (auto* image = o.getComponent<Image>(); image != nullptr && image->enabled() && image->blocksTaps)
    return true;
  auto* input = o.getComponent<TextInput>();
  return input != nullptr && input->enabled();
}

}  // namespace

SdlInput::SdlInput(Engine& engine, const SdlWindow& window, const DrawnObjects& drawn, Log& log)
    : engine_(engine), window_(window), drawn_(drawn), log_(log) {}

SdlInput::~SdlInput() {
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Outcome::Quit;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Outcome::Quit;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; the mouse copies SDL makes of them are not pressed twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      // The renderer has already turned the window position into canvas pixels, through the bars.
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(screenToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      else
        pointerUp(screenToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Likewise a touch, as a fraction of the canvas.
      Vec2 point = screenToCanvas(event.tfinger.x * kCanvasWidth, event.tfinger.y * kCanvasHeight);
      if (event.type == SDL_FINGERDOWN)
        pointerDown(point);
      else
        pointerUp(point);
      break;
    }
    case SDL_KEYDOWN:
      return key(event.key);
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

GameObject* SdlInput::pressable(Vec2 point) const {
  return drawn_.topmost(point, acceptsPress);
}

void SdlInput::pointerDown(Vec2 point) {
  GameObject* target = pressable(point);
  pressed_ = target != nullptr ? target->weak_from_this() : std::weak_ptr<GameObject>();
  if (target == nullptr || target->getComponent<TextInput>() == nullptr) endEditing();
}

// A press counts when the pointer is let go over what it went down on, as with any button.
void SdlInput::pointerUp(Vec2 point) {
  auto pressed = pressed_.lock();
  pressed_.reset();
  GameObject* target = pressable(point);
  if (target == nullptr || target != pressed.get()) return;
  if (auto* input = target->getComponent<TextInput>(); input != nullptr && input->enabled()) {
    focus(*target);
    return;
  }
  auto* button = target->getComponent<Button>();
  if (button == nullptr) return;  // a panel took the press
  if (!engine_.click(*target)) {
    log_.write("button " + target->name() + ": no handler named \"" + (button ? button->handler : "") + "\"");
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
  if (code == SDLK_ESCAPE) return Outcome::Quit;
  if (event.repeat != 0 || (event.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0)
    return Outcome::Continue;
  if (code == SDLK_SPACE || code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_RIGHT)
    pressNextPage();
  return Outcome::Continue;
}

bool SdlInput::pressNextPage() {
  GameObject* target = nullptr;
  auto search = [&](auto& self, GameObject& o) -> void {
    if (target != nullptr || !o.activeInHierarchy()) return;
    auto* button = o.getComponent<Button>();
    if (button != nullptr && button->enabled() && button->interactable && button->handler == kNextPage) {
      target = &o;
      return;
    }
    for (const auto& child : o.children()) self(self, *child);
  };
  engine_.forEachRoot([&](GameObject& root) { search(search, root); });
  if (target == nullptr) return false;
  // A key turns the page only where a tap on it would: not while a choice or a menu covers it.
  if (auto area = drawn_.areaOf(*target)) {
    GameObject* over = pressable(area->centre);
    auto* panel = over != nullptr && over != target ? over->getComponent<Image>() : nullptr;
    if (panel != nullptr && panel->blocksTaps) return false;
  }
  return engine_.click(*target);
}

void SdlInput::focus(GameObject& object) {
  entry_.focus(object);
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
  entry_.composition.clear();
  auto typed = utf8ToUtf16(utf8);
  if (!typed || typed->empty()) return;
  input->edit(input->text + *typed);
}

void SdlInput::eraseLetter() {
  TextInput* input = entry_.input();
  if (input == nullptr || input->text.empty()) return;
  std::u16string text = input->text;
  std::size_t cut = text.size() - 1;
  if (cut > 0 && text[cut] >= 0xDC00 && text[cut] <= 0xDFFF && text[cut - 1] >= 0xD800 &&
      text[cut - 1] <= 0xDBFF)
    --cut;
  text.erase(cut);
  input->edit(std::move(text));
}

}  // namespace platform::sdl
