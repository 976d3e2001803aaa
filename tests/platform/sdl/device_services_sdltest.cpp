// What a desktop does with the game's device requests: the clipboard and web addresses work; haptics
// rumble a game pad when there is one; notifications and the store review are written to the log.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/headless/recording_log.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_window.h"

namespace sdl_testing {
namespace {

using platform::sdl::SdlDeviceServices;

// Drives SdlDeviceServices directly and reads the results from its return values, from the
// recording log and from SDL's own state. Requests that a desktop cannot fulfil still have to
// complete, with an error or a log line, so that a caller waiting for them is not left hanging.
bool logged(const platform::headless::RecordingLog& log, const std::string& text) {
  for (const auto& line : log.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(SdlDeviceServices, AStoreReviewEndsInAnErrorOnTheNextFrame) {
  platform::headless::RecordingLog log;
  SdlDeviceServices device(log);
  auto request = device.review().requestReviewFlow();
  EXPECT_FALSE(request->done);
  // The review request stays open until a frame has passed; the launch below comes back already
  // done.
  device.advanceFrame();
  EXPECT_TRUE(request->done);
  EXPECT_NE(request->errorCode, 0);
  EXPECT_EQ(request->info, nullptr);
  auto flow = device.review().launchReviewFlow(platform::ReviewInfo{});
  EXPECT_TRUE(flow->done);
  EXPECT_NE(flow->errorCode, 0);
  EXPECT_TRUE(logged(log, "store review: not available on this desktop"));
}

TEST(SdlDeviceServices, WithoutARumbleDeviceHapticsAreSaidOnceAndNotificationsAreLogged) {
  platform::headless::RecordingLog log;
  SdlDeviceServices device(log);
  device.haptic(platform::Haptic::Light);
  device.haptic(platform::Haptic::Medium);
  device.initializeNotifications();
  device.scheduleNotification({86400, "ヤミツバキ", "椿が咲きました"});
  // Four calls leave three lines, since the second pulse adds none. The count is checked before
  // the skip, so it holds with or without a haptic device.
  ASSERT_EQ(log.lines().size(), 3u);
  if (SDL_NumHaptics() > 0) GTEST_SKIP() << "this machine has a haptic device";
  EXPECT_TRUE(log.lines()[0].starts_with("haptics: ")) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("pulses are ignored"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(
      log.lines()[2],
      "notification scheduled in 86400 s: ヤミツバキ — 椿が咲きました  (desktop: recorded in the log only)");
}

TEST(SdlDeviceServices, OnlyWebAddressesAreOpenedAndTheClipboardTakesText) {
  platform::headless::RecordingLog log;
  // SDL's clipboard and screen saver calls belong to its video subsystem, so a window is opened
  // before they are used.
  platform::sdl::SdlWindow window(log, {320, 180, true});
  SdlDeviceServices device(log);
  EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
  EXPECT_FALSE(device.openUrl("javascript:alert(1)"));
  // The scheme is a web one, but the space makes the address unacceptable.
  EXPECT_FALSE(device.openUrl("https://example.com/a b"));
  EXPECT_TRUE(logged(log, "refused to open \"file:///etc/passwd\""));
  device.setClipboard("合言葉");
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "合言葉");
  // SDL allocates the clipboard text for the caller, who has to give it back with SDL_free.
  SDL_free(text);
  device.setKeepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  device.setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace sdl_testing
