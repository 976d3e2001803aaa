#include "platform/sdl/large_blocks.h"

#include <cstddef>  // which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::sdl {

void keepLargeBlocksOffTheHeap() {
#if defined(__GLIBC__)
  // glibc's own first threshold: a row of a sheet or a glyph stays on the heap, a picture does not.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace platform::sdl
