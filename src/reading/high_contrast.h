// reading/high_contrast.h — the high-contrast look: the engine tells the renderer (white outlined letters,
// dark plates, a thicker focus ring), and the page's text box is drawn fully opaque.
#pragma once

namespace platform {
class Engine;
}

namespace reading {

// On the stage as it stands; again after each scene load, which brings a new text box.
void applyHighContrast(platform::Engine& engine, bool on);

}  // namespace reading
