// platform/frame_pictures.h — a small picture of the stage as the player sees it, for a save slot. A
// backend that draws nothing has none.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Engine;

class FramePictures {
 public:
  virtual ~FramePictures() = default;
  // The stage drawn afresh as it stands, scaled to fit `maxWidth`×`maxHeight`, as PNG bytes; empty when
  // it cannot be had.
  virtual std::vector<std::uint8_t> stagePicture(const Engine& engine, int maxWidth, int maxHeight) = 0;
};

}  // namespace platform
