// title/review_request.h — asks the store for a review once, across as many frames as the service
// takes; whatever comes back, the player never hears of it.
#pragma once

#include <memory>

#include "platform/device_services.h"

namespace title {

class ReviewRequest {
 public:
  void begin(platform::ReviewService& service);
  // Called every frame; moves on once the operation waited for has completed.
  void advance();
  bool running() const { return _reviewManager != nullptr; }

 private:
  void stop();

  // Held only while the request runs, so a finished or failed one keeps nothing alive.
  platform::ReviewService* _reviewManager = nullptr;
  std::shared_ptr<platform::ReviewInfo> _playReviewInfo;
  std::shared_ptr<const platform::ReviewInfoRequest> infoRequest_;
  std::shared_ptr<const platform::AsyncOperation> flow_;
};

}  // namespace title
