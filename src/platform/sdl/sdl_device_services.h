// platform/sdl/sdl_device_services.h — what a desktop offers the game besides the window: the screen
// saver, the clipboard, the browser, and a rumble device (a game pad) for haptics when one is plugged in.
// It has no local notifications and no store; those requests, and pulses without a rumble device, are
// written to the log so that a tester can see them.
#pragma once

#include <SDL.h>

#include "platform/device_services.h"
#include "platform/sdl/sdl_review.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlDeviceServices final : public DeviceServices {
 public:
  // Light and medium pulses: rumble strength (0..1) and length.
  static constexpr float kLightStrength = 0.3f;
  static constexpr Uint32 kLightMilliseconds = 30;
  static constexpr float kMediumStrength = 0.6f;
  static constexpr Uint32 kMediumMilliseconds = 50;

  explicit SdlDeviceServices(Log& log) : log_(log), review_(log) {}
  ~SdlDeviceServices() override;
  SdlDeviceServices(const SdlDeviceServices&) = delete;
  SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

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
  // The first haptic device that can rumble, looked for at the first pulse.
  SDL_Haptic* rumble();

  Log& log_;
  SdlReview review_;
  bool keepAwake_ = false;
  bool hapticsSearched_ = false;
  bool hapticSubsystem_ = false;
  SDL_Haptic* haptic_ = nullptr;
  bool hapticFailureReported_ = false;
  bool notificationsReported_ = false;
};

}  // namespace platform::sdl
