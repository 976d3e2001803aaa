// scenario/routes.h — the nine routes: their codes, chapter values, route objects and scenes.
#pragma once

#include <array>
#include <string_view>

#include "state/route_numbers.h"
#include "state/scene_names.h"
#include "state/title_statics.h"

namespace scenario {

struct Route {
  int number;
  std::string_view code;
  int state::TitleStatics::*chapter;  // the chapter value that selects the route; none for the prologue
  std::string_view routeObject;       // switched on when the route is entered
  std::string_view scene;             // the route scene that shows its pages
};

// In route number order, which is also the order in which chapter values are tested.
inline constexpr std::array<Route, 9> kRoutes = {{
    {state::kPrologue, "", nullptr, "Prologue", state::kMainElseScene},
    {state::kMTR, "MTR", &state::TitleStatics::MTRInt, "Matsuri", state::kMainMTRScene},
    {state::kMHM, "MHM", &state::TitleStatics::MHMInt, "Mihomi", state::kMainMHMScene},
    {state::kMEK, "MEK", &state::TitleStatics::MEKInt, "Moeko", state::kMainMEKScene},
    {state::kAYM, "AYM", &state::TitleStatics::AYMInt, "Ayume", state::kMainAYMScene},
    {state::kNNN, "NNN", &state::TitleStatics::NNNInt, "Nenene", state::kMainNNNScene},
    {state::kTEA, "TEA", &state::TitleStatics::TEAInt, "Prologue", state::kMainElseScene},
    {state::kYKM, "YKM", &state::TitleStatics::YKMInt, "Prologue", state::kMainElseScene},
    {state::kGRD, "GRD", &state::TitleStatics::GRDInt, "Prologue", state::kMainElseScene},
}};

inline constexpr bool isHeroineRoute(int route) {
  return route >= state::kMTR && route <= state::kNNN;
}

// Any route number outside 1 to 5 is shown by "MainElse".
std::string_view sceneOfRoute(int route);

// Whether `scene` is one of the routes' scenes, where the story's pages are shown.
constexpr bool isRouteScene(std::string_view scene) {
  for (const Route& route : kRoutes)
    if (route.scene == scene) return true;
  return false;
}

// The first route, in route order, whose chapter value is 1 or more; 0 when none is.
int firstChosenRoute(const state::TitleStatics& title);

}  // namespace scenario
