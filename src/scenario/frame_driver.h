// scenario/frame_driver.h — counts a page's waits down every frame and moves the story on when they
// run out; keeps the voice indicator in step with the voice setting.
#pragma once

#include "scenario/page_waits.h"

namespace platform {
class Engine;
}

namespace scenario {

// The first wait that is set runs, then the voice indicator. Allocates nothing.
void driveFrame(platform::Engine& engine, PageWaits& waits);

}  // namespace scenario
