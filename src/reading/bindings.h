// reading/bindings.h — the table of the game's controls: which key, mouse button, wheel step, gamepad
// button and touch gesture does which action, and the words the README's controls table shows for each.
// The reading aids put it on the engine; a player's own keys replace its entries.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_map.h"

namespace reading {

// An action as the controls table shows it; `also` are the ways to it the table does not route (a
// button on the screen, a key the window keeps), by column.
struct ActionRow {
  std::string_view action;
  std::string_view what;
  std::string_view alsoKeyboard = {};
  std::string_view alsoMouse = {};
  std::string_view alsoTouch = {};
};

std::span<const ActionRow> actionRows();
// The names a script's `action NAME` takes, in the table's order.
std::vector<std::string> actionNames();
platform::InputMap defaultInputMap();
// A key as the controls table and the 操作 page show it ("Space", "→", "H").
std::string_view keyLabel(platform::Key key);
// A gamepad button's words ("A", "left shoulder"); empty for what is no gamepad button.
std::string_view gamepadLabel(platform::Gesture gesture);

// The controls table of the README, made from the rows and `map`.
std::string controlsMarkdown(const platform::InputMap& map);

}  // namespace reading
