// A waiting page's frames allocate nothing: the frame driver runs sixty times a second.
#include <gtest/gtest.h>

#include "support/allocation_count.h"
#include "support/story_session.h"

namespace {
constexpr bool kCounting = testing_support::kCountingAllocations;
long allocationsSoFar() {
  return testing_support::allocationsSoFar();
}
}  // namespace

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

struct WaitCase {
  const char* manageScene;
  const char* elseWord;
};

class WaitingFrames : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitingFrames, AllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  StorySession story(FixtureBook().row(2, 30,
                                       {{"ManageScene", GetParam().manageScene},
                                        {"Else", GetParam().elseWord},
                                        {"MainText", "待っているページ"}}),
                     "MainMHM");
  story.state().Title.MHMInt = 1;
  story.state().Main.I = 30;
  story.frames(3);  // the page is presented and its first frames have run
  long before = allocationsSoFar();
  story.frames(60);
  EXPECT_EQ(allocationsSoFar() - before, 0);
}

// A replacement the standard library did not take up (libc++ and libstdc++ each bring their own
// operator new) would count nothing, and every case above would pass.
TEST(AllocationCount, SeesTheAllocationsOfLoadingAStory) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  long before = allocationsSoFar();
  StorySession story(FixtureBook().row(2, 30, {{"MainText", "待っているページ"}}), "MainMHM");
  EXPECT_GT(allocationsSoFar() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitingFrames,
                         testing::Values(WaitCase{"", ""}, WaitCase{"ICatch02", ""},
                                         WaitCase{"DelayDelayDelayGo", ""}, WaitCase{"CGS", ""},
                                         WaitCase{"", "Dark"}),
                         [](const auto& info) {
                           std::string name = info.param.manageScene;
                           if (*info.param.elseWord) name += std::string("Else") + info.param.elseWord;
                           return name.empty() ? std::string("PlainPage") : name;
                         });

}  // namespace
