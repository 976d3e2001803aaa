#include "extras/aikotoba.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "state/process_state.h"

namespace extras {
namespace {

template <class T>
T* componentOn(const platform::ObjectRef& ref) {
  platform::GameObject* object = ref.get();
  return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

void Aikotoba::SaveText() {
  auto* input = componentOn<platform::TextInput>(inputField);
  if (input == nullptr) return;
  std::u16string& str = state::of(engine()).Aikotoba.str;
  str = input->text;
  if (auto* label = componentOn<platform::TextLabel>(text)) label->text = str;
}

// While the message shows it is written over whatever is typed, every frame. A second wrong entry
// meanwhile only sets the flag again, so the message still ends two seconds after the first.
void Aikotoba::update() {
  auto& statics = state::of(engine()).Aikotoba;
  if (!statics.GRDF) return;
  T2 -= engine().deltaTime();
  if (T2 > 0) {
    show(kWrongPassword);
    return;
  }
  T2 = kMessageSeconds;
  statics.GRDF = false;
  show({});
}

// Written directly, not as an edit: the input's own handlers would only copy it back.
void Aikotoba::show(std::u16string_view shown) {
  state::of(engine()).Aikotoba.str = shown;
  if (auto* label = componentOn<platform::TextLabel>(text)) label->text = shown;
  if (auto* input = componentOn<platform::TextInput>(inputField)) input->text = shown;
}

}  // namespace extras
