// platform/sdl/interface_style.h — how the interface looks while it has no art: one table of roles
// (button, sheet, frame, locked slot, indicator) with their colours, and each heroine's colour, so that
// every button and panel of every screen looks of one make and every label reads on what it is over.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

namespace platform::sdl::interface_style {

// What an interface picture ("ui/…") stands for. Any other picture is art: a scene, a figure, a card.
enum class Role {
  Art,
  Button,     // a rounded plate in the button colour (a heroine's, when its name carries her code)
  Sheet,      // a square plain sheet that takes its colour from the tint: fades, shades, panels
  Frame,      // a thin line round a box drawn below it (the text box's)
  Locked,     // a dim plate: what is not open yet
  Indicator,  // nothing but its caption, in small letters
};
Role roleOf(std::string_view picture);

struct Look {
  SDL_Color fill;
  SDL_Color border;
  float radius;  // canvas units
  float line;    // the border's width, canvas units
};
// The plate of a Button, Frame or Locked picture named `picture`.
Look lookOf(Role role, std::string_view picture);

// A control of a pair of choices, from its plate: the chosen one filled and lit, the other an outline.
Look toggleLook(const Look& plate, bool chosen);

// Letters on any plate of this table, and the contrast every label keeps to what is behind it.
inline constexpr SDL_Color kInk{246, 246, 250, 255};
inline constexpr double kLeastContrast = 4.5;
// In the high-contrast look: letters are white, outlined in black this wide (canvas units), and keep
// this contrast at least; plates are near-black with a grey border.
inline constexpr double kHighContrast = 7;
inline constexpr float kOutlineWidth = 2;
inline constexpr SDL_Color kHighContrastPlate{10, 10, 14, 255};
// A border dark enough that letters running onto it still keep 7:1, light enough to see on the plate.
inline constexpr SDL_Color kHighContrastBorder{85, 85, 92, 255};
inline constexpr float kHighContrastRingWidth = 10;

// The ring round the button the keyboard or the pad would press: a warm light no plate uses, drawn
// just outside the button so its own letters and edge stay as they are.
inline constexpr SDL_Color kFocusRing{255, 212, 84, 255};
inline constexpr float kFocusRingWidth = 5;
inline constexpr float kFocusRingGap = 3;

// The heroine (or other character) a name belongs to, by her code or her name at its start ("MTR",
// "Matsuri17", "ui/HanaMTR"): her hue on the colour wheel.
std::optional<float> heroineHue(std::string_view name);
// Her colour as a silhouette, as a dark plate under light letters, and as light letters on the dark.
SDL_Color figureColour(float hue);
SDL_Color plateColour(float hue);
SDL_Color letterColour(float hue);

SDL_Color fromHsv(float hue, float saturation, float value);

}  // namespace platform::sdl::interface_style
