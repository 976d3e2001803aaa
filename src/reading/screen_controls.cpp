/*
 * Finds the button a shortcut may press by searching for the handlers bound to it, keeping apart
 * whether a screen has such a button and whether it can be pressed now.
 */
#include "reading/screen_controls.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/input_routing.h"

namespace reading {
namespace {

// Looks at inactive objects too, so a movie whose skip button is still hidden is known as a movie.
bool holdsMovieSkip(const platform::GameObject& object) {
  if (auto* button = object.getComponent<platform::Button>();
      button != nullptr &&
      std::find(kMovieSkips.begin(), kMovieSkips.end(), button->handler) != kMovieSkips.end())
    return true;
  const auto& children = object.children();
  return std::any_of(children.begin(), children.end(),
                     [](const auto& child) { return holdsMovieSkip(*child); });
}

}  // namespace

MovieSkip movieSkip(platform::Engine& engine, const platform::InputRouting& routing) {
  const platform::SceneInstance* scene = engine.scene();
  if (scene == nullptr) return {};
  const auto& roots = scene->roots();
  if (!std::any_of(roots.begin(), roots.end(), [](const auto& root) { return holdsMovieSkip(*root); }))
    return {};
  // The control may be null here while movie is true.
  return {true, reachableControl(routing, kMovieSkips)};
}

// The order of the handlers is their priority: one that is absent or out of reach gives way to the
// next.
platform::GameObject* reachableControl(const platform::InputRouting& routing,
                                       std::span<const std::string_view> handlers) {
  for (std::string_view handler : handlers)
    if (platform::GameObject* control = routing.liveButtonBoundTo(handler);
        control != nullptr && routing.reachable(*control))
      return control;
  return nullptr;
}

}  // namespace reading
