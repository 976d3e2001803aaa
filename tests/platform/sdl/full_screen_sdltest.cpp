// Full screen: the desktop's size with the canvas letterboxed in it, switched off again by the same key
// or preference every time, and a switch that fails leaves the window as it was. The window tests run
// on SDL's dummy driver; YAMI_TEST_VIDEODRIVER=x11 runs them under Xvfb without a window manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/recording_log.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/placeholder_art.h"
#include "reading/preferences_panel.h"
#include "reading/reading_aids.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

using platform::sdl::Placement;

// Only the key's going down is sent, with no release after it. The zeroed event leaves the repeat
// count at 0, so it reads as a fresh press and not a held key.
void pressKey(SdlStage& stage, SDL_Keycode key, Uint16 modifiers) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  stage.send(e);
}

// One way for the player to switch full screen. The same press serves for both directions, so the
// test calls it once to go in and once more to come out.
struct Switch {
  const char* name;
  void (*press)(SdlStage&);
};

// The first two go through the event path as real keys would; the last steps the preference
// directly, with no event.
const Switch kSwitches[] = {
    {"F11", [](SdlStage& stage) { pressKey(stage, SDLK_F11, KMOD_NONE); }},
    {"AltEnter", [](SdlStage& stage) { pressKey(stage, SDLK_RETURN, KMOD_LALT); }},
    {"Preference",
     [](SdlStage& stage) { stage.program->reading().step(reading::PreferenceStep::FullScreen); }},
};

class SdlFullScreen : public testing::TestWithParam<Switch> {};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Lets a failed comparison print as 1280x720 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& size) {
  return out << size.width << "x" << size.height;
}

Size windowSize(SdlStage& stage) {
  Size size;
  SDL_GetWindowSize(stage.window->window(), &size.width, &size.height);
  return size;
}

// What the renderer draws to, asked apart from the window's size: a window that has grown around a
// renderer still at the old size would pass one check and fail the other.
Size drawnSize(SdlStage& stage) {
  Size size;
  SDL_GetRendererOutputSize(stage.window->renderer(), &size.width, &size.height);
  return size;
}

// The position is taken before the first press and compared after both rounds, so a window that
// drifts a little with each switch fails too. The second round catches a switch that works only
// once.
TEST_P(SdlFullScreen, FillsTheDesktopWithTheStageLetterboxedAndSwitchesBackEveryTime) {
  SdlStage stage(1280, 720);
  stage.start(R"({"objects": [{"name": "Bg", "image": {"style": "background"}}]})");
  SDL_Window* window = stage.window->window();
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_Rect desktop{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop), 0) << SDL_GetError();
  SDL_Color middle = platform::sdl::placeholder_art::sceneColourAt("Bg", 0.5f, 0.5f);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    GetParam().press(stage);
    stage.frames(1);
    EXPECT_TRUE(stage.window->fullScreen());
    EXPECT_EQ(windowSize(stage), (Size{desktop.w, desktop.h}));
    EXPECT_EQ(drawnSize(stage), (Size{desktop.w, desktop.h}));
    // On X11, what the server shows, not SDL's idea of it.
    EXPECT_TRUE(stage.window->placer().isAt({desktop.x, desktop.y, desktop.w, desktop.h, false}));
    EXPECT_TRUE(near(stage.pixel(desktop.w / 2, desktop.h / 2), middle)) << describe(middle);
    // The canvas keeps its shape: bars above and below on a squarer desktop.
    int bar = (desktop.h - desktop.w * 9 / 16) / 2;
    // On a 1920x1200 desktop the canvas is 1080 high and the bar (1200 - 1080) / 2 = 60, so the
    // samples lie at y = 30 and y = 1170. A 16:9 desktop gives 0 and a wider one a negative
    // number: there are no bars above and below to look at.
    if (bar >= 4) {
      EXPECT_TRUE(near(stage.pixel(desktop.w / 2, bar / 2), SDL_Color{0, 0, 0, 255}));
      EXPECT_TRUE(near(stage.pixel(desktop.w / 2, desktop.h - bar / 2), SDL_Color{0, 0, 0, 255}));
    }

    GetParam().press(stage);
    stage.frames(1);
    EXPECT_FALSE(stage.window->fullScreen());
    EXPECT_EQ(windowSize(stage), (Size{1280, 720}));
    EXPECT_EQ(drawnSize(stage), (Size{1280, 720}));
    int nowX = 0, nowY = 0;
    SDL_GetWindowPosition(window, &nowX, &nowY);
    EXPECT_EQ(nowX, x);
    EXPECT_EQ(nowY, y);
    EXPECT_TRUE(stage.window->placer().isAt({x, y, 1280, 720, true}));
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_TRUE(near(stage.pixel(640, 360), middle));
    EXPECT_FALSE(near(stage.pixel(640, 2), SDL_Color{0, 0, 0, 255})) << "no bars in a 16:9 window";
  }
  // However the switch was made, by key or by preference, the preference must agree with the
  // window at the end.
  EXPECT_FALSE(stage.program->reading().preferences().fullScreen);
}

INSTANTIATE_TEST_SUITE_P(Window, SdlFullScreen, testing::ValuesIn(kSwitches),
                         [](const testing::TestParamInfo<Switch>& info) { return info.param.name; });

// A window system of the test's own: with or without full screen of its own, each call failing on
// demand, the window placed where it is told unless it is told to stay.
class FakePlacer final : public platform::sdl::WindowPlacer {
 public:
  bool system = true;
  bool inSystem = false;
  Placement at{100, 50, 1280, 720, true};
  Placement screen{0, 0, 1920, 1080, true};
  // systemHalfSwitches counts only together with systemRefuses.
  bool systemRefuses = false, systemHalfSwitches = false, noDisplay = false, windowStays = false;

  bool hasSystemFullScreen() const override { return system; }
  bool inSystemFullScreen() const override { return inSystem; }
  bool setSystemFullScreen(bool on) override {
    if (systemRefuses) {
      // The call reports failure although the mode has changed. Asking for false changes it back,
      // also while reporting failure, so the caller can still undo the half-made switch.
      if (systemHalfSwitches) inSystem = on;
      error_ = "no such mode";
      return false;
    }
    inSystem = on;
    if (on) at = {screen.x, screen.y, screen.width, screen.height, at.bordered};
    return true;
  }
  // The rectangle comes back marked as bordered, so the borderless window the test expects has to
  // be FullScreen's own doing.
  std::optional<Placement> display() override {
    if (noDisplay) error_ = "no display bounds: gone";
    return noDisplay ? std::nullopt : std::optional<Placement>(screen);
  }
  Placement placement() const override { return at; }
  // Returns true even when the window stays put; only isAt tells the difference.
  bool place(const Placement& where) override {
    if (!windowStays) at = where;
    return true;
  }
  bool isAt(const Placement& where) const override { return at == where; }
  std::string error() const override { return error_; }

 private:
  std::string error_;
};

TEST(FullScreenWithoutAWindowManager, CoversTheDisplayWithABorderlessWindowAndPutsItBack) {
  platform::headless::RecordingLog log;
  FakePlacer placer;
  placer.system = false;
  platform::sdl::FullScreen fullScreen(placer, log);
  EXPECT_TRUE(fullScreen.set(true));
  EXPECT_TRUE(fullScreen.on());
  EXPECT_EQ(placer.at, (Placement{0, 0, 1920, 1080, false}));
  EXPECT_TRUE(fullScreen.set(false));
  EXPECT_FALSE(fullScreen.on());
  EXPECT_EQ(placer.at, (Placement{100, 50, 1280, 720, true}));
  EXPECT_FALSE(placer.inSystem);
}

// One way for switching on to fail: which kind of window system it happens in, what to break in
// the fake, and the reason that must appear in the log.
struct Failure {
  const char* name;
  bool system;
  void (*breaks)(FakePlacer&);
  const char* why;
};

const Failure kFailures[] = {
    {"SystemRefuses", true, [](FakePlacer& p) { p.systemRefuses = true; }, "no such mode"},
    {"SystemHalfSwitches", true,
     [](FakePlacer& p) {
       p.systemRefuses = true;
       p.systemHalfSwitches = true;
     },
     "no such mode"},
    {"NoDisplayBounds", false, [](FakePlacer& p) { p.noDisplay = true; }, "no display bounds: gone"},
    {"WindowStaysPut", false, [](FakePlacer& p) { p.windowStays = true; },
     "the window did not take its place on the screen"},
};

class FullScreenFailing : public testing::TestWithParam<Failure> {};

TEST_P(FullScreenFailing, LeavesTheWindowAsItWasAndLogsWhy) {
  const Failure& failure = GetParam();
  platform::headless::RecordingLog log;
  FakePlacer placer;
  placer.system = failure.system;
  // Copied before anything is broken, as the state the window must still have afterwards.
  Placement before = placer.at;
  failure.breaks(placer);
  platform::sdl::FullScreen fullScreen(placer, log);
  EXPECT_FALSE(fullScreen.set(true));
  EXPECT_FALSE(fullScreen.on());
  // Matters most for SystemHalfSwitches, where the refused call has already set this flag.
  EXPECT_FALSE(placer.inSystem);
  EXPECT_EQ(placer.at, before);
  std::string why =
      std::string("window: cannot switch full screen on: ") + failure.why + "; the window is left as it was";
  // Matches a whole log line, so any change to the wording around the reason fails here as well.
  EXPECT_THAT(log.lines(), testing::Contains(why));
}

INSTANTIATE_TEST_SUITE_P(Switch, FullScreenFailing, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

}  // namespace
}  // namespace sdl_testing
