// A waiting page's frames allocate nothing: the frame driver runs sixty times a second.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/story_session.h"

namespace {
std::atomic<long> allocations{0};
}

// AddressSanitizer keeps its own allocator and must see every new and delete itself, so the count is
// taken in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
// The replacement pairs malloc with free itself; the compiler cannot see that the two belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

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
  long before = allocations.load();
  story.frames(60);
  EXPECT_EQ(allocations.load() - before, 0);
}

// A replacement the standard library did not take up (libc++ and libstdc++ each bring their own
// operator new) would count nothing, and every case above would pass.
TEST(AllocationCount, SeesTheAllocationsOfLoadingAStory) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  long before = allocations.load();
  StorySession story(FixtureBook().row(2, 30, {{"MainText", "待っているページ"}}), "MainMHM");
  EXPECT_GT(allocations.load() - before, 0);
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
