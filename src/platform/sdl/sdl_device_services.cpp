#include "platform/sdl/sdl_device_services.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log.h"

namespace platform::sdl {
namespace {

std::string seconds(double value) {
  char text[32];
  if (value == std::floor(value) && std::abs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

}  // namespace

void SdlDeviceServices::setKeepAwake(bool keepAwake) {
  keepAwake_ = keepAwake;
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDeviceServices::haptic(Haptic) {
  if (hapticsReported_) return;
  hapticsReported_ = true;
  log_.write("haptics: this desktop has no vibration motor; pulses are ignored");
}

void SdlDeviceServices::setClipboard(std::string_view utf8) {
  if (SDL_SetClipboardText(std::string(utf8).c_str()) != 0)
    log_.write(std::string("clipboard: could not copy: ") + SDL_GetError());
}

bool SdlDeviceServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    log_.write("refused to open \"" + std::string(url) + "\": only http: and https: addresses are opened");
    return false;
  }
  // SDL starts the desktop's opener directly, never through a shell, so the address is not interpreted.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    log_.write("could not open " + std::string(url) + ": " + SDL_GetError());
    return false;
  }
  log_.write("opened " + std::string(url) + " in the browser");
  return true;
}

void SdlDeviceServices::initializeNotifications() {
  if (notificationsReported_) return;
  notificationsReported_ = true;
  log_.write("notifications: this desktop build records scheduled notifications in the log only");
}

void SdlDeviceServices::scheduleNotification(const Notification& n) {
  log_.write("notification scheduled in " + seconds(n.delaySeconds) + " s: " + n.title + " — " + n.body +
             "  (desktop: recorded in the log only)");
}

}  // namespace platform::sdl
