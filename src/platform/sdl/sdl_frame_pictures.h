// platform/sdl/sdl_frame_pictures.h — the stage drawn afresh into the window's back buffer, read back,
// cut to the canvas and scaled down, as PNG bytes for a save slot. The next frame is drawn whole again.
#pragma once

#include "platform/frame_pictures.h"

namespace platform::sdl {

class SdlRenderer;
class SdlWindow;

class SdlFramePictures final : public FramePictures {
 public:
  SdlFramePictures(SdlWindow& window, SdlRenderer& renderer) : window_(window), renderer_(renderer) {}

  std::vector<std::uint8_t> stagePicture(const Engine& engine, int maxWidth, int maxHeight) override;

 private:
  SdlWindow& window_;
  SdlRenderer& renderer_;
};

}  // namespace platform::sdl
