// platform/frame_slot.h — which part of the page frame an object belongs to, as its scene file says
// ("frame": "text"). Held upright, the page lays each part out on its own (page_layout); sideways every
// part is drawn where the canvas puts it. Children are drawn in their parent's part.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

enum class FrameSlot {
  Stage,  // pictures, sprites, overlays: the stage as authored
  Text,   // the text window and what sits on it
  Menu,   // the メニュー button
  Quick,  // the quick menu's row of buttons
  Panel,  // a choice or a panel over the whole page
};

struct FrameSlotName {
  FrameSlot slot;
  std::string_view name;
};

// The words a scene file writes; the stage is the default and has none.
inline constexpr std::array<FrameSlotName, 4> kFrameSlotNames = {{
    {FrameSlot::Text, "text"},
    {FrameSlot::Menu, "menu"},
    {FrameSlot::Quick, "quick"},
    {FrameSlot::Panel, "panel"},
}};

inline std::optional<FrameSlot> frameSlotNamed(std::string_view name) {
  for (const FrameSlotName& entry : kFrameSlotNames)
    if (entry.name == name) return entry.slot;
  return std::nullopt;
}

}  // namespace platform
