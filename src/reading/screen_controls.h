// reading/screen_controls.h — which control of the screens that are not story pages a shortcut presses:
// a movie's skip control, the gallery's open picture, the way back of the gallery and the flower screen.
// As on the story pages, a shortcut presses only a control that is on and that a tap could reach.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "extras/gallary_picture.h"

namespace platform {
class Engine;
class GameObject;
class InputRouting;
}  // namespace platform

namespace reading {

// The skip controls of the movie screens: the opening's, the route movies'.
inline constexpr std::array<std::string_view, 2> kMovieSkips = {"BTN.PvOp", "BTN.PvSkip"};

// What Escape presses off the story pages, the first that is on: the picture open over the gallery, then
// the way back to the title of the gallery and the flower screen (which keeps the gallery's page).
inline constexpr std::array<std::string_view, 2> kLeaveControls = {extras::kClosePicture, "BTN.EndScene"};

struct MovieSkip {
  bool movie = false;                       // the screen is a movie's: it has a skip control, on or not
  platform::GameObject* control = nullptr;  // the skip control, while a tap could press it
};

// On a movie, a tap anywhere, Space, Enter and Escape press its skip control, and nothing while it is off.
MovieSkip movieSkip(platform::Engine& engine, const platform::InputRouting& routing);

// The control bound to the first of `handlers` that a tap could press now; null when none is.
platform::GameObject* reachableControl(const platform::InputRouting& routing,
                                       std::span<const std::string_view> handlers);

}  // namespace reading
