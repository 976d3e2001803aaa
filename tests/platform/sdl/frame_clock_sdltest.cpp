// The window's frame time: each frame lasts what the counter says since the last began, but the first
// one, and the first after a pause (the page hidden), last one ordinary frame: the time away is not the
// game's, so a timed page or a fade goes on from where it stood.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/sdl/frame_clock.h"

namespace sdl_testing {
namespace {

using platform::sdl::FrameClock;

constexpr double kOrdinary = 1.0 / 60.0;
constexpr FrameClock::Ticks kPerSecond = 1000;

// A frame beginning at `at` ticks, the clock paused just before it or not, and the seconds it lasts.
struct Frame {
  FrameClock::Ticks at;
  bool pausedBefore;
  double seconds;
};

struct ClockCase {
  const char* name;
  std::vector<Frame> frames;
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class FrameTime : public testing::TestWithParam<ClockCase> {};

TEST_P(FrameTime, LeavesOutTheTimeTheFramesWereStopped) {
  FrameClock clock(kOrdinary);
  for (const Frame& frame : GetParam().frames) {
    if (frame.pausedBefore) clock.pause();
    EXPECT_DOUBLE_EQ(clock.next(frame.at, kPerSecond), frame.seconds) << "the frame at " << frame.at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FrameTime,
    testing::Values(ClockCase{"TheFirstFrameIsAnOrdinaryOne",
                              {{5000, false, kOrdinary}, {5020, false, 0.02}}},
                    ClockCase{"ALongFrameIsAsLongAsItWas",
                              {{0, false, kOrdinary}, {16, false, 0.016}, {2016, false, 2.0}}},
                    ClockCase{"AfterAPauseTheTimeAwayIsLeftOut",
                              {{0, false, kOrdinary},
                               {16, false, 0.016},
                               {60016, true, kOrdinary},
                               {60032, false, 0.016},
                               {60048, true, kOrdinary}}},
                    ClockCase{"ACounterGoingBackGivesNoTime", {{100, false, kOrdinary}, {90, false, 0.0}}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sdl_testing
