/*
 * Forwards desktop requests to SDL and logs those that fail or have no desktop counterpart.
 * Haptics start lazily: the first pulse makes rumble() search for a device, and later pulses reuse
 * that answer, found or not. Flags keep the one-time messages from repeating.
 */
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
  // Whole numbers print in full, others with three significant digits: 90 gives "90", 2.5 gives
  // "2.5", 1234.5 gives "1.23e+03". The 1e15 limit keeps the text within 32 characters.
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

SdlDeviceServices::~SdlDeviceServices() {
  // The device must be closed before the subsystem that opened it quits.
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

SDL_Haptic* SdlDeviceServices::rumble() {
  if (hapticsSearched_) return haptic_;
  // Set before anything can fail, so a failed search is not repeated at every pulse. A device
  // plugged in after the first pulse is therefore not picked up.
  hapticsSearched_ = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    log_.write(std::string("haptics: no haptic support on this desktop (") + SDL_GetError() +
               "); pulses are ignored");
    return nullptr;
  }
  hapticSubsystem_ = true;
  for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (device == nullptr) continue;
    // SDL needs the rumble initialised before SDL_HapticRumblePlay can be used; a device failing
    // either test is closed and the loop moves on.
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      haptic_ = device;
      const char* name = SDL_HapticName(i);
      log_.write(std::string("haptics: pulses rumble ") +
                 (name != nullptr ? name : "haptic device " + std::to_string(i)));
    } else {
      SDL_HapticClose(device);
    }
  }
  if (haptic_ == nullptr) log_.write("haptics: this desktop has no rumble device; pulses are ignored");
  return haptic_;
}

void SdlDeviceServices::haptic(Haptic pulse) {
  SDL_Haptic* device = rumble();
  if (device == nullptr) return;
  bool light = pulse == Haptic::Light;
  // Every pulse is still tried after a failure; only the first failure is logged.
  if (SDL_HapticRumblePlay(device, light ? kLightStrength : kMediumStrength,
                           light ? kLightMilliseconds : kMediumMilliseconds) != 0 &&
      !hapticFailureReported_) {
    hapticFailureReported_ = true;
    log_.write(std::string("haptics: the rumble device did not take a pulse: ") + SDL_GetError());
  }
}

void SdlDeviceServices::setClipboard(std::string_view utf8) {
  // The copy supplies the terminating zero that SDL expects and a string_view need not have.
  if (SDL_SetClipboardText(std::string(utf8).c_str()) != 0)
    log_.write(std::string("clipboard: could not copy: ") + SDL_GetError());
}

bool SdlDeviceServices::openUrl(std::string_view url) {
  // This check comes first, so a refused address never reaches SDL. True from this method means
  // that SDL accepted the request, not that a page loaded.
  if (!acceptWebAddress(url, log_)) return false;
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
