#include "controls/menu_controls.h"

#include "platform/game_object.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace controls {
namespace {

// Panels move at once, without a tween: in view at (0, 0), one screen height above it when closed.
constexpr platform::Vec2 kPanelOpen{0, 0};
constexpr platform::Vec2 kPanelClosed{0, 900};

void place(BTN& button, platform::Vec2 position) {
  if (auto* panel = button.Obj.get()) panel->rect.position = position;
}

}  // namespace

void Open(BTN& button) {
  place(button, kPanelOpen);
}

void Close(BTN& button) {
  place(button, kPanelClosed);
}

void VoiceOnGo(BTN& button) {
  state::of(button.engine()).Main.VoiceF = true;
}

void VoiceOffGo(BTN& button) {
  state::of(button.engine()).Main.VoiceF = false;
}

void PvSkip(BTN& button) {
  state::of(button.engine()).PV.SkipF = true;
}

void PvOp(BTN& button) {
  button.engine().loadScene(state::kLoaderScene);
}

}  // namespace controls
