#include "platform/web/web_device_services.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"

namespace platform::web {
namespace {

// Each call is made in the frame after the tap that caused it, within the browser's transient
// activation of that tap, which vibration, the clipboard and new windows require. The page
// (web/yamitsubaki-page.js) makes the calls and logs what the browser answered later.
EM_JS(int, webVibrate, (int milliseconds), { return Module.yamiVibrate(milliseconds); });
EM_JS(void, webCopy, (const char* text), { Module.yamiCopy(UTF8ToString(text)); });
EM_JS(void, webOpen, (const char* url), { Module.yamiOpen(UTF8ToString(url)); });
EM_JS(void, webKeepAwake, (int on), { Module.yamiKeepAwake(on != 0); });

}  // namespace

WebDeviceServices::WebDeviceServices(Log& log) : log_(log), review_(log) {}

void WebDeviceServices::setKeepAwake(bool keepAwake) {
  if (keepAwake == keepAwake_) return;
  keepAwake_ = keepAwake;
  webKeepAwake(keepAwake ? 1 : 0);
}

void WebDeviceServices::haptic(Haptic pulse) {
  int milliseconds = pulse == Haptic::Light ? kLightMilliseconds : kMediumMilliseconds;
  int taken = webVibrate(milliseconds);
  if (taken < 0 && !vibrationReported_) {
    vibrationReported_ = true;
    log_.write("haptics: this browser cannot vibrate (no navigator.vibrate); pulses are ignored");
  } else if (taken > 0) {
    log_.write("haptics: vibrated " + std::to_string(milliseconds) + " ms");
  }
}

void WebDeviceServices::setClipboard(std::string_view utf8) {
  webCopy(std::string(utf8).c_str());
}

bool WebDeviceServices::openUrl(std::string_view url) {
  if (!acceptWebAddress(url, log_)) return false;
  webOpen(std::string(url).c_str());
  log_.write("opened " + std::string(url) + " in a new tab");
  return true;
}

void WebDeviceServices::initializeNotifications() {
  if (notificationsReported_) return;
  notificationsReported_ = true;
  log_.write("notifications: not available in the browser (a page cannot schedule one a day ahead)");
}

void WebDeviceServices::scheduleNotification(const Notification& n) {
  log_.write("notification not available in the browser: " + n.title + " — " + n.body);
}

}  // namespace platform::web
