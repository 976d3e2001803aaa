// tests/support/long_run.h — one of our executables driven for a long run of page turns over a pipe, its
// resident memory read between two dumps, while it waits for the next line of its script.
#pragma once

#include <string>

#include "support/fixture_book.h"
#include "support/live_process.h"

namespace testing_support {

// Built with a sanitizer, memory says nothing of the program's own: its allocator keeps freed blocks
// back and adds its own records.
bool sanitizersOn();

// The book both long runs read: TEA's rows 1100 and 1101, past a thousand, so that their log lines are too
// long for a string's own room, as most lines are.
FixtureBook longRunBook();
// Two turns: on to the next page (the first key shows it whole), then back.
inline constexpr const char* kTurnOnAndBack = "key space\nkey space\nframes 1\nkey left\nframes 1\n";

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
