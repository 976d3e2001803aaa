// reading/text_sizing.h — the reader's text size on the stage: every label at that share of its own size,
// and the story's page, centred lines and choices in areas grown for it (platform/text_size.h). The
// page's text box grows upward from its lower edge, its frames with it, so the picture above stays in view
// as long as it can.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace reading {

class TextSizing {
 public:
  explicit TextSizing(platform::Engine& engine) : engine_(engine) {}

  // Everything on the stage now, the persistent panels too; at 100 % on a stage never grown, nothing is
  // touched at all.
  void apply(int percent);

 private:
  struct Authored {
    std::weak_ptr<platform::GameObject> object;
    float fontSize = 0;
    platform::Vec2 size, position;
  };
  Authored& authoredOf(platform::GameObject& object);
  void size(platform::GameObject& object, int percent);
  void growBox();

  platform::Engine& engine_;
  std::vector<Authored> authored_;
  bool grown_ = false;
};

}  // namespace reading
