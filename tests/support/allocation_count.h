// tests/support/allocation_count.h — every operator new of the test program, counted.
#pragma once

#include <atomic>

namespace testing_support {

// AddressSanitizer keeps its own allocator and must see every new and delete itself, so the count is
// taken in the build without sanitizers only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountingAllocations = false;
#else
inline constexpr bool kCountingAllocations = true;
#endif

// The allocations made so far; always 0 where they are not counted.
long allocationsSoFar();

}  // namespace testing_support
