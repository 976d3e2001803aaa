/*
 * Answers from kRoutes which scene shows a route and which route the title's chapter values
 * choose.
 */
#include "scenario/routes.h"

namespace scenario {

std::string_view sceneOfRoute(int route) {
  return isHeroineRoute(route) ? kRoutes[static_cast<std::size_t>(route)].scene : kRoutes[0].scene;
}

int firstChosenRoute(const state::TitleStatics& title) {
  // The null test passes over the prologue, which has no chapter value to read.
  for (const auto& route : kRoutes)
    if (route.chapter != nullptr && title.*route.chapter >= 1) return route.number;
  return 0;
}

}  // namespace scenario
