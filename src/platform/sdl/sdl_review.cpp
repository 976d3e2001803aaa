/*
 * Answers both review calls with kNotAvailable: a request waits in pending_ until advanceFrame()
 * marks it done, while a launch comes back already done.
 */
#include "platform/sdl/sdl_review.h"

#include "platform/log.h"

namespace platform::sdl {

std::shared_ptr<const ReviewInfoRequest> SdlReview::requestReviewFlow() {
  log_.write("store review: not available on this desktop");
  auto request = std::make_shared<ReviewInfoRequest>();
  pending_.push_back(request);
  return request;
}

std::shared_ptr<const AsyncOperation> SdlReview::launchReviewFlow(const ReviewInfo&) {
  log_.write("store review: not available on this desktop");
  auto flow = std::make_shared<AsyncOperation>();
  flow->done = true;
  flow->errorCode = kNotAvailable;
  return flow;
}

void SdlReview::advanceFrame() {
  for (auto& request : pending_) {
    request->done = true;
    request->errorCode = kNotAvailable;
  }
  // Dropped once completed; the caller's own shared pointer keeps its request alive.
  pending_.clear();
}

}  // namespace platform::sdl
