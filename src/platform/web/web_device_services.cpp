#include "platform/web/web_device_services.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"

namespace platform::web {
namespace {

// Each call is made in the frame after the tap that caused it, within the browser's transient
// activation of that tap, which vibration, the clipboard and new windows require.

EM_JS(int, webVibrate, (int milliseconds), {
  if (typeof navigator.vibrate != = "function") return -1;
  const taken = navigator.vibrate(milliseconds);
  if (Module.yamiRecord) Module.yamiRecord("vibrate", milliseconds);
  return taken ? 1 : 0;
});

EM_JS(void, webCopy, (const char* text), {
  const value = UTF8ToString(text);
  if (Module.yamiRecord) Module.yamiRecord("clipboard", value);
  if (!navigator.clipboard || !navigator.clipboard.writeText) {
    Module.yamiLog("clipboard: this browser offers no clipboard to the page; nothing copied");
    return;
  }
  navigator.clipboard.writeText(value).then(
      () = > Module.yamiLog("clipboard: copied " + value.length + " characters"),
      (e) = > Module.yamiLog("clipboard: the browser refused the copy (" + e + ")"));
});

EM_JS(int, webOpen, (const char* url), {
  const address = UTF8ToString(url);
  if (Module.yamiRecord) Module.yamiRecord("open", address);
  window.open(address, "_blank", "noopener");
  // With noopener the browser returns null even when the tab opened.
  return 1;
});

EM_JS(void, webKeepAwake, (int on), { Module.yamiKeepAwake(on != = 0); });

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
  if (!isWebAddress(url)) {
    log_.write("refused to open \"" + std::string(url) + "\": only http: and https: addresses are opened");
    return false;
  }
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
