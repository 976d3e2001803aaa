// state/route_numbers.h — the nine routes by number: MainStatics::RootInt, the book's sheet and the
// order of scenario::kRoutes. A plain enum over int, so that the numbers stay ints where the state
// keeps them and in what it dumps.
#pragma once

namespace state {

enum RouteNumber : int {
  kPrologue = 0,
  kMTR = 1,  // Matsuri
  kMHM = 2,  // Mihomi
  kMEK = 3,  // Moeko
  kAYM = 4,  // Ayume
  kNNN = 5,  // Nenene
  kTEA = 6,
  kYKM = 7,
  kGRD = 8,  // the hidden route
};

}  // namespace state
