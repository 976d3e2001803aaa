// platform/web/web_device_services.h — what a browser offers the game besides the canvas: vibration
// (navigator.vibrate, where the browser has it), the clipboard (navigator.clipboard), links in a new
// tab, and keep-awake through the Screen Wake Lock, taken again whenever the page is shown again. A page
// cannot schedule a notification a day ahead without a push server, and has no store to rate the game
// in: those requests end as "not available", said in the log. Each service says in the log what it did.
#pragma once

#include "platform/device_services.h"
#include "platform/sdl/sdl_review.h"

namespace platform {
class Log;
}

namespace platform::web {

class WebDeviceServices final : public DeviceServices {
 public:
  // Light and medium pulses as vibrations of these lengths.
  static constexpr int kLightMilliseconds = 15;
  static constexpr int kMediumMilliseconds = 40;

  explicit WebDeviceServices(Log& log);

  void setKeepAwake(bool keepAwake) override;
  void haptic(Haptic pulse) override;
  void setClipboard(std::string_view utf8) override;
  bool openUrl(std::string_view url) override;
  void initializeNotifications() override;
  void scheduleNotification(const Notification& notification) override;
  ReviewService& review() override { return review_; }
  void advanceFrame() override { review_.advanceFrame(); }

 private:
  Log& log_;
  sdl::SdlReview review_;  // no store in a browser either: every request ends in an error
  bool keepAwake_ = false;
  bool vibrationReported_ = false;
  bool notificationsReported_ = false;
};

}  // namespace platform::web
