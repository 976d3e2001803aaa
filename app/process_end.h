// app/process_end.h — the game's process ends as soon as what it keeps is written. The system closes
// the sound device and the display's connection at once, where SDL's own shutdown waits out the sleep
// of its audio threads.
#pragma once

namespace app {

// Flushes standard output and error and ends the process with `status`, running no destructor and no
// atexit handler: call it once every file the game keeps is written and closed. (In a build with
// LeakSanitizer, its leak check runs first, as it would at a normal exit.)
[[noreturn]] void endProcess(int status);

}  // namespace app
