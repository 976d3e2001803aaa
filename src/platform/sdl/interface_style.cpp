/*
 * Derives the look of an interface picture from its name alone. roleOf sorts the name into a role,
 * and lookOf turns role and name into fill, border, corner radius and line width, tinted when
 * heroineHue finds a character in the name. toggleLook then varies such a look for a chosen or
 * unchosen state. Nothing here keeps state.
 */
#include "platform/sdl/interface_style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::sdl::interface_style {
namespace {

struct Character {
  std::string_view code;  // as in route codes and picture names
  std::string_view name;  // as sprites are named
  float hue;
};
// Hues far enough apart that two of them side by side never look alike.
constexpr std::array kCharacters{
    Character{"MTR", "Matsuri", 348},  Character{"MHM", "Mihomi", 205}, Character{"MEK", "Moeko", 135},
    Character{"AYM", "Ayume", 38},     Character{"NNN", "Nenene", 272}, Character{"TEA", "", 85},
    Character{"YKM", "Yukimaru", 185}, Character{"", "Misato", 15},     Character{"", "Master", 28},
};

// An empty start matches nothing; otherwise a table row without a name or code would claim every
// picture.
bool startsWith(std::string_view text, std::string_view start) {
  return !start.empty() && text.substr(0, start.size()) == start;
}

}  // namespace

// The hue picks one of six sectors, c and x are the stronger and weaker channel, and m lifts all
// three to the wanted value. Hue 205 with 0.55 and 0.36 falls in the fourth sector and gives 41,
// 71, 92. Hues from 360 wrap round, but a negative one does not, as fmod keeps the sign.
SDL_Color fromHsv(float hue, float saturation, float value) {
  float c = value * saturation;
  float h = std::fmod(hue, 360.0f) / 60.0f;
  float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  float m = value - c;
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(r + m), byte(g + m), byte(b + m), 255};
}

Role roleOf(std::string_view picture) {
  if (!startsWith(picture, "ui/")) return Role::Art;
  std::string_view name = picture.substr(3);
  auto endsWith = [name](std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
  };
  if (name == "Black" || endsWith("Panel") || endsWith("Shade")) return Role::Sheet;
  if (name == "TextGamen") return Role::Frame;
  // Tested before the button fallback, so ui/MTRLocked is Locked and gets the grey look without
  // her hue.
  if (endsWith("Locked")) return Role::Locked;
  if (name == "VoiceOn" || name == "VoiceOff") return Role::Indicator;
  return Role::Button;
}

Look lookOf(Role role, std::string_view picture) {
  switch (role) {
    case Role::Frame:
      return {{0, 0, 0, 0}, {235, 235, 245, 255}, 4, 3};
    case Role::Locked:
      return {{30, 30, 38, 255}, {64, 64, 78, 255}, 12, 2};
    default:
      break;
  }
  // Skips the three characters of "ui/"; the min keeps substr from throwing on a shorter name.
  if (std::optional<float> hue = heroineHue(picture.substr(std::min<std::size_t>(3, picture.size()))))
    return {plateColour(*hue), fromHsv(*hue, 0.35f, 0.82f), 14, 3};
  return {{38, 44, 72, 255}, {128, 140, 196, 255}, 14, 3};
}

Look toggleLook(const Look& plate, bool chosen) {
  auto halfway = [](Uint8 from, Uint8 to) { return static_cast<Uint8>((from + to) / 2); };
  if (!chosen) return {{0, 0, 0, 0}, plate.border, plate.radius, plate.line};
  // The plain plate's fill 38, 44, 72 and border 128, 140, 196 meet at 83, 92, 134.
  const SDL_Color lit{halfway(plate.fill.r, plate.border.r), halfway(plate.fill.g, plate.border.g),
                      halfway(plate.fill.b, plate.border.b), 255};
  return {lit, {235, 238, 252, 255}, plate.radius, plate.line + 1};
}

// Full names are tried for the whole table before any code, and within each pass the earlier row
// wins.
std::optional<float> heroineHue(std::string_view name) {
  for (const Character& c : kCharacters)
    if (startsWith(name, c.name)) return c.hue;
  // A code stands at the start of a name (MTRColumn) or at its end (HanaMTR, ButtonMTR).
  for (const Character& c : kCharacters)
    if (!c.code.empty() && (startsWith(name, c.code) || (name.size() >= c.code.size() &&
                                                         name.substr(name.size() - c.code.size()) == c.code)))
      return c.hue;
  return std::nullopt;
}

SDL_Color figureColour(float hue) {
  return fromHsv(hue, 0.42f, 0.74f);
}

SDL_Color plateColour(float hue) {
  return fromHsv(hue, 0.55f, 0.36f);
}

SDL_Color letterColour(float hue) {
  return fromHsv(hue, 0.28f, 1.0f);
}

}  // namespace platform::sdl::interface_style
