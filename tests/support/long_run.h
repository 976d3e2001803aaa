// tests/support/long_run.h — one of our executables driven for a long run of page turns over a pipe, its
// resident memory read between two dumps, while it waits for the next line of its script.
#pragma once

#include <string>

#include "support/live_process.h"

namespace testing_support {

// Built with a sanitizer, memory says nothing of the program's own: its allocator keeps freed blocks
// back and adds its own records.
bool sanitizersOn();

struct ResidentMemory {
  long afterFirst = -1;  // kB, after the first `firstRounds`; -1 when a dump did not come
  long atEnd = -1;       // kB, after them all
  std::string lastDump;  // the last dump printed
};

// Writes `round` (a few turns of the page) `rounds` times, with a dump after each `roundsPerDump`, and
// reads each dump before going on, so that the program is idle when its memory is read.
ResidentMemory residentMemoryOver(LiveProcess& process, const std::string& round, long rounds,
                                  long firstRounds, long roundsPerDump);

}  // namespace testing_support
