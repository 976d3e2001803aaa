#include "title/review_request.h"

namespace title {

void ReviewRequest::begin(platform::ReviewService& service) {
  _reviewManager = &service;
  infoRequest_ = _reviewManager->requestReviewFlow();
}

void ReviewRequest::advance() {
  if (!running()) return;
  if (infoRequest_) {
    if (!infoRequest_->done) return;
    if (infoRequest_->errorCode != 0 || !infoRequest_->info) return stop();
    _playReviewInfo = infoRequest_->info;
    infoRequest_.reset();
    flow_ = _reviewManager->launchReviewFlow(*_playReviewInfo);
    return;
  }
  // The flow's own error is of no use: the store shows the review or not, and that is the end of it.
  if (flow_ && !flow_->done) return;
  stop();
}

void ReviewRequest::stop() {
  infoRequest_.reset();
  flow_.reset();
  _playReviewInfo.reset();
  _reviewManager = nullptr;
}

}  // namespace title
