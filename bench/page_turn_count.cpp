// Page turns counted in instructions: run under callgrind with collection off at start
// (scripts/bench-page-turn does), so that only the turns themselves are counted, not the set-up.
//   page_turn_count [EXTRA_OBJECTS [TURNS]]
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

#include "page_turn_rig.h"

int main(int argc, char** argv) {
  int extra = argc > 1 ? std::atoi(argv[1]) : 0;
  int turns = argc > 2 ? std::atoi(argv[2]) : 50;
  bench_support::PageTurnRig rig(extra);
  // The first turns fill the caches that every later one finds full: pictures, sounds, text layouts.
  for (int i = 0; i < 20; ++i) rig.turn();
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < turns; ++i) rig.turn();
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("objects %zu turns %d\n", rig.sceneObjects(), turns);
}
