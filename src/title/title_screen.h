// title/title_screen.h — the title screen: forgets the route in progress, shows what is unlocked, and
// leaves for the destination a button chose once its fade-out has run.
#pragma once

#include "platform/component.h"
#include "title/review_request.h"

namespace title {

// The selection it resets and the buttons write lives in the process state (Title.EndF and the rest);
// its stage objects are found by name in the title scene.
class Title final : public platform::ComponentOf<Title> {
 public:
  static constexpr float kLeavingSeconds = 1.5f;

  float T = kLeavingSeconds;  // seconds left of the leaving transition
  bool F = false;             // the music fade-out of this leaving has been started

  const ReviewRequest& reviewRequest() const { return review_; }

 protected:
  void start() override;
  void update() override;

 private:
  void leave();

  ReviewRequest review_;
};

}  // namespace title
