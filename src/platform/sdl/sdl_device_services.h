// platform/sdl/sdl_device_services.h — what a desktop offers the game besides the window: the screen
// saver, the clipboard and the browser. It has no vibration motor, no local notifications and no store;
// those requests are written to the log so that a tester can see them.
#pragma once

#include "platform/device_services.h"
#include "platform/sdl/sdl_review.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlDeviceServices final : public DeviceServices {
 public:
  explicit SdlDeviceServices(Log& log) : log_(log), review_(log) {}

  void setKeepAwake(bool keepAwake) override;
  void haptic(Haptic pulse) override;
  void setClipboard(std::string_view utf8) override;
  bool openUrl(std::string_view url) override;
  void initializeNotifications() override;
  void scheduleNotification(const Notification& notification) override;
  ReviewService& review() override { return review_; }
  void advanceFrame() override { review_.advanceFrame(); }

  bool keepAwake() const { return keepAwake_; }

 private:
  Log& log_;
  SdlReview review_;
  bool keepAwake_ = false;
  bool hapticsReported_ = false;
  bool notificationsReported_ = false;
};

}  // namespace platform::sdl
