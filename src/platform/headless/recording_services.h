// platform/headless/recording_services.h — device services that remember what they were asked.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device_services.h"

namespace platform {
class Log;
}

namespace platform::headless {

// Review requests complete on the next frame; `failReviewRequests` makes them end with an error.
class RecordingReview final : public ReviewService {
 public:
  std::shared_ptr<const ReviewInfoRequest> requestReviewFlow() override;
  std::shared_ptr<const AsyncOperation> launchReviewFlow(const ReviewInfo& info) override;
  void advanceFrame();

  bool failReviewRequests = false;
  int requests = 0;
  int launched = 0;  // review flows shown

 private:
  std::vector<std::shared_ptr<ReviewInfoRequest>> pendingInfo_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingFlows_;
};

class RecordingServices final : public DeviceServices {
 public:
  explicit RecordingServices(Log& log) : log_(log) {}

  void setKeepAwake(bool keepAwake) override { this->keepAwake = keepAwake; }
  void haptic(Haptic pulse) override { haptics.push_back(pulse); }
  void setClipboard(std::string_view utf8) override { clipboard = utf8; }
  bool openUrl(std::string_view url) override;
  void initializeNotifications() override { notificationsInitialized = true; }
  void scheduleNotification(const Notification& n) override { notifications.push_back(n); }
  ReviewService& review() override { return review_; }
  void advanceFrame() override { review_.advanceFrame(); }

  RecordingReview& recordedReview() { return review_; }
  // The pulses since the last take, forgotten once taken: a long run keeps no history of them.
  std::vector<Haptic> takeHaptics() { return std::exchange(haptics, {}); }

  bool keepAwake = false;
  std::vector<Haptic> haptics;
  std::string clipboard;
  std::vector<std::string> urls;
  bool notificationsInitialized = false;
  std::vector<Notification> notifications;

 private:
  Log& log_;
  RecordingReview review_;
};

}  // namespace platform::headless
