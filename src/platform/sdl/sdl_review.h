// platform/sdl/sdl_review.h — a desktop has no store to rate the game in: every request ends in an error.
#pragma once

#include <memory>
#include <vector>

#include "platform/device_services.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlReview final : public ReviewService {
 public:
  static constexpr int kNotAvailable = 1;

  explicit SdlReview(Log& log) : log_(log) {}

  // Completes on the next frame, as a store's request would, with kNotAvailable.
  std::shared_ptr<const ReviewInfoRequest> requestReviewFlow() override;
  // Completes at once with kNotAvailable.
  std::shared_ptr<const AsyncOperation> launchReviewFlow(const ReviewInfo& info) override;
  void advanceFrame();

 private:
  Log& log_;
  std::vector<std::shared_ptr<ReviewInfoRequest>> pending_;
};

}  // namespace platform::sdl
