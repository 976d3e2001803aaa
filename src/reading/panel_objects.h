// reading/panel_objects.h — the reading panels' stage objects, made in code in the look of the menu
// panel: a sheet that keeps taps from the page below it, labels and buttons on it. They are persistent,
// switched off while closed, so that they neither show in nor change a page that does not use them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/game_object.h"
#include "platform/math.h"

namespace platform {
class Engine;
}

namespace reading {

// A full-canvas sheet, switched off, kept across scene loads.
std::shared_ptr<platform::GameObject> makePanel(platform::Engine& engine, std::string name);
// A small plate of one centred line over the page (a mode's tag, a notice), switched off, kept across
// scene loads; it takes no taps.
std::shared_ptr<platform::GameObject> makePlate(platform::Engine& engine, std::string name,
                                                platform::Vec2 position, platform::Vec2 size, float opacity,
                                                float fontSize);
// An empty object over the whole panel, to switch a page of it on and off at once.
platform::GameObject& addGroup(platform::GameObject& parent, std::string name);
platform::GameObject& addLabel(platform::GameObject& parent, std::string name, platform::Vec2 position,
                               platform::Vec2 size, std::u16string text, float fontSize, bool centred);
platform::GameObject& addButton(platform::GameObject& parent, std::string name, platform::Vec2 position,
                                platform::Vec2 size, std::string handler, std::u16string text);
void setText(platform::GameObject& object, std::u16string text);

}  // namespace reading
