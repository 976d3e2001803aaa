/*
 * Records requests to the device and completes review operations later: each is held as pending
 * and shared with the caller, who sees the outcome in the same object after advanceFrame().
 */
#include "platform/headless/recording_services.h"

#include "platform/log.h"

namespace platform::headless {

std::shared_ptr<const ReviewInfoRequest> RecordingReview::requestReviewFlow() {
  ++requests;
  auto request = std::make_shared<ReviewInfoRequest>();
  pendingInfo_.push_back(request);
  return request;
}

std::shared_ptr<const AsyncOperation> RecordingReview::launchReviewFlow(const ReviewInfo&) {
  ++launched;
  auto flow = std::make_shared<AsyncOperation>();
  pendingFlows_.push_back(flow);
  return flow;
}

void RecordingReview::advanceFrame() {
  for (auto& request : pendingInfo_) {
    request->done = true;
    // The flag is read at completion, so setting it after the request still makes that request
    // fail.
    if (failReviewRequests)
      request->errorCode = 1;
    else
      request->info = std::make_shared<ReviewInfo>();
  }
  pendingInfo_.clear();
  for (auto& flow : pendingFlows_) flow->done = true;
  pendingFlows_.clear();
}

bool RecordingServices::openUrl(std::string_view url) {
  // A refused address returns before being recorded, so urls holds accepted ones only.
  if (!acceptWebAddress(url, log_)) return false;
  urls.emplace_back(url);
  return true;
}

}  // namespace platform::headless
