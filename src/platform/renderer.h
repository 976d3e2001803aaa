// platform/renderer.h — draws the stage at the end of a frame.
#pragma once

namespace platform {

class Engine;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const Engine& engine) = 0;
};

}  // namespace platform
