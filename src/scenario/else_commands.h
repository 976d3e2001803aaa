// scenario/else_commands.h — the Else words: shakes, darkening, the way back to the title, progress
// saves, the important-choice panels, the prologue's hand-over and the route endings.
#pragma once

#include "scenario/page_waits.h"

namespace platform {
class Engine;
}

namespace scenario {

// Step 15 of a page.
void runElseCommands(platform::Engine& engine, PageWaits& waits);

}  // namespace scenario
