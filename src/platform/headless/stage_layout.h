// platform/headless/stage_layout.h — where the stage's objects lie without a window to draw them: each
// active object takes the box of its own size, in drawing order, so that scripted taps and keys are routed
// as the window routes them. Nothing is measured: a picture without a size takes no room.
#pragma once

namespace platform {
class DrawnObjects;
class Engine;
}  // namespace platform

namespace platform::headless {

// Replaces what `out` holds with the stage as it stands.
void layOutStage(const Engine& engine, DrawnObjects& out);

}  // namespace platform::headless
