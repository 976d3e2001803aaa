// platform/device_services.h — what the game asks of the device besides the stage.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Log;

enum class Haptic { Light, Medium };

struct Notification {
  double delaySeconds = 0;
  std::string title;
  std::string body;
};

// An operation that completes on a later frame; errorCode 0 is success.
struct AsyncOperation {
  bool done = false;
  int errorCode = 0;
};

struct ReviewInfo {};

struct ReviewInfoRequest : AsyncOperation {
  std::shared_ptr<ReviewInfo> info;  // set on success
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<const ReviewInfoRequest> requestReviewFlow() = 0;
  virtual std::shared_ptr<const AsyncOperation> launchReviewFlow(const ReviewInfo& info) = 0;
};

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  virtual void setKeepAwake(bool keepAwake) = 0;
  virtual void haptic(Haptic pulse) = 0;
  virtual void setClipboard(std::string_view utf8) = 0;
  // Opens an http: or https: address in the browser; anything else is refused (false).
  virtual bool openUrl(std::string_view url) = 0;
  virtual void initializeNotifications() = 0;
  virtual void scheduleNotification(const Notification& notification) = 0;
  virtual ReviewService& review() = 0;

  // Completes pending asynchronous operations; called by the engine once per frame.
  virtual void advanceFrame() = 0;
};

// Only web addresses may be handed to the browser.
bool isWebAddress(std::string_view url);
// isWebAddress, and when it is not, the refusal written to `log`: what every backend's openUrl checks.
bool acceptWebAddress(std::string_view url, Log& log);

}  // namespace platform
