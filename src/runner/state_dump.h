// runner/state_dump.h — the whole observable state of a run as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

namespace game {
class Program;
}
namespace platform::headless {
class RecordingLog;
class RecordingServices;
}  // namespace platform::headless

namespace runner {

// Keys: frame, time, scene, state, on, texts, typewriters, fades, tints, positions, audio, bgm, store,
// services, log. The log lines and the services' haptic pulses are those since the previous dump.
nlohmann::json dumpState(game::Program& program, platform::headless::RecordingServices& services,
                         platform::headless::RecordingLog& log);

}  // namespace runner
