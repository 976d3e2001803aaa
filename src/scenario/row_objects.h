// scenario/row_objects.h — the stage objects a row of the book can switch on, looked up in the same
// tables the page uses, and those of a whole route: what a route scene may show and play.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace scenario {

// The row's pictures in the order a page switches them on: backgrounds, overlays, day titles, then the
// route's event pictures, each by Haikei1 then Haikei2.
std::vector<std::string> pictureObjects(int route, const Param& row);

// Every object the row can switch on in route `route`: its pictures, sprites, music, sound effect and
// voice lines (with the voice setting on, read in or after the prologue).
std::vector<std::string> rowObjects(int route, const Param& row);

// What the rows of route `route` of `book` can switch on, and the route's eye-catch sprites.
std::set<std::string> routeObjects(const Entity_Sheet& book, int route);

// Every object that only a row (or an eye-catch) switches on: a route scene shows one of them only when
// a row of its routes names it.
std::set<std::string> rowSwitchedObjects();

}  // namespace scenario
