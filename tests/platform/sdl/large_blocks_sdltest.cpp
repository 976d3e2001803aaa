// Blocks as large as the window's pictures, taken and freed page after page, leave the heap as it was:
// without a fixed mmap threshold, glibc would serve them from the heap after the first was freed, and
// the heap would keep what they took under the small blocks made meanwhile.
#include "platform/sdl/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/allocation_count.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl_testing {
namespace {

TEST(LargeBlocks, FreedPageAfterPageTheyLeaveTheHeapAsItWas) {
#if defined(__GLIBC__)
  if (!testing_support::kCountingAllocations) GTEST_SKIP() << "AddressSanitizer keeps a heap of its own";
  platform::sdl::keepLargeBlocksOffTheHeap();
  const std::size_t before = mallinfo2().arena;
  std::vector<void*> small;
  // A page's picture (a little smaller each time, so that each fits where the last was), and a small
  // block that outlives it.
  for (int page = 0; page < 40; ++page) {
    void* picture = std::malloc((std::size_t{8} << 20) - static_cast<std::size_t>(page) * 4096);
    ASSERT_NE(picture, nullptr);
    std::memset(picture, 1, 4096);
    small.push_back(std::malloc(64));
    std::free(picture);
  }
  const std::size_t grown = mallinfo2().arena - before;
  for (void* block : small) std::free(block);
  EXPECT_LT(grown, std::size_t{1} << 20) << grown << " bytes of heap kept";
#else
  GTEST_SKIP() << "another C library's malloc";
#endif
}

}  // namespace
}  // namespace sdl_testing
