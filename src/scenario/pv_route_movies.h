// scenario/pv_route_movies.h — the movies of each heroine route in "MovieR" and where the story resumes
// after them; the book checker follows the same table.
#pragma once

#include <array>

#include "scenario/pv.h"
#include "state/title_statics.h"

namespace scenario {

struct PV::RouteMovies {
  int state::TitleStatics::*chapter;
  platform::ObjectRef PV::*opening;
  platform::ObjectRef PV::*ending;
  platform::ObjectRef PV::*openingPart2;
  int endingAdvance;  // rows from the "ED" row to the page that follows the ending
  platform::ObjectRef PV::*specialMovie;
  int specialRow;  // the row whose "ED" plays the special movie instead of the ending
};

// The heroine routes in the order their blocks run.
// clang-format off
inline constexpr std::array<PV::RouteMovies, 5> kRouteMovies = {{
    // chapter value                opening     ending      second part  advance  special movie  at row
    {&state::TitleStatics::MTRInt,  &PV::MTROP, &PV::MTRED, &PV::MTROP2, 2,       nullptr,       -1},
    {&state::TitleStatics::MHMInt,  &PV::MHMOP, &PV::MHMED, &PV::MHMOP2, 2,       nullptr,       -1},
    {&state::TitleStatics::MEKInt,  &PV::MEKOP, &PV::MEKED, &PV::MEKOP2, 1,       &PV::MEKEN,    474},
    {&state::TitleStatics::AYMInt,  &PV::AYMOP, &PV::AYMED, &PV::AYMOP2, 2,       nullptr,       -1},
    {&state::TitleStatics::NNNInt,  &PV::NNNOP, &PV::NNNED, &PV::NNNOP2, 2,       nullptr,       -1},
}};
// clang-format on

// The special movie is followed by the next row.
inline constexpr int kSpecialMovieAdvance = 1;

}  // namespace scenario
