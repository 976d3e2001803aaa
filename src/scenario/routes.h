// scenario/routes.h — the nine routes: their codes, chapter values, route objects and scenes.
#pragma once

#include <array>
#include <string_view>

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
    {0, "", nullptr, "Prologue", "MainElse"},
    {1, "MTR", &state::TitleStatics::MTRInt, "Matsuri", "MainMTR"},
    {2, "MHM", &state::TitleStatics::MHMInt, "Mihomi", "MainMHM"},
    {3, "MEK", &state::TitleStatics::MEKInt, "Moeko", "MainMEK"},
    {4, "AYM", &state::TitleStatics::AYMInt, "Ayume", "MainAYM"},
    {5, "NNN", &state::TitleStatics::NNNInt, "Nenene", "MainNNN"},
    {6, "TEA", &state::TitleStatics::TEAInt, "Prologue", "MainElse"},
    {7, "YKM", &state::TitleStatics::YKMInt, "Prologue", "MainElse"},
    {8, "GRD", &state::TitleStatics::GRDInt, "Prologue", "MainElse"},
}};

inline constexpr bool isHeroineRoute(int route) {
  return route >= 1 && route <= 5;
}

// Any route number outside 1 to 5 is shown by "MainElse".
std::string_view sceneOfRoute(int route);

// The first route, in route order, whose chapter value is 1 or more; 0 when none is.
int firstChosenRoute(const state::TitleStatics& title);

}  // namespace scenario
