// reading/resume_point.h — the place a day was left on, as the values that bring its page back: the
// route and row, the title's selection, the fade flags and the music that was live when the page was
// entered. The voice setting is left out: it lives only as long as the process.
#pragma once

#include <optional>
#include <string>

#include "platform/reading_store.h"

namespace platform {
class Engine;
}
namespace state {
struct ProcessState;
}

namespace reading {

struct LiveMusic {
  std::string object;  // the music object of the route scenes
  float volume = 1;
};

// Taken just before a page's scene is loaded, so that loading it again from these values shows the page
// as it was entered.
platform::ResumeValues captureResumePoint(const platform::Engine& engine);

// Puts the values back; false (and nothing changed) when they are not a whole resume point.
bool restoreResumePoint(const platform::ResumeValues& values, state::ProcessState& state,
                        std::optional<LiveMusic>& music);

}  // namespace reading
