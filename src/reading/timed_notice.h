// reading/timed_notice.h — a line told to the player once in a while (no speech here, storage the
// browser may clear): a plate over whatever shows, gone by itself after a few seconds.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace platform {
class GameObject;
}

namespace reading {

struct NoticeLook {
  platform::Vec2 position;
  platform::Vec2 size;
  float fontSize;
  double seconds;
};

class TimedNotice final : public platform::FrameHooks {
 public:
  TimedNotice(platform::Engine& engine, std::string name, std::u16string text, const NoticeLook& look);
  ~TimedNotice() override;
  TimedNotice(const TimedNotice&) = delete;
  TimedNotice& operator=(const TimedNotice&) = delete;

  // Shown from now, for the look's seconds.
  void show();
  bool showing() const;

  void beforeFrame() override;

 private:
  platform::Engine& engine_;
  std::shared_ptr<platform::GameObject> plate_;
  double seconds_;
  std::optional<double> until_;
};

}  // namespace reading
