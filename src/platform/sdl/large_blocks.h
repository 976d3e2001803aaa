// platform/sdl/large_blocks.h — the window's frame-sized blocks (a page's picture, the window's surface)
// are taken and given back page after page. glibc's malloc raises its mmap threshold to the largest
// block freed, after which such blocks come from the heap, between smaller ones that outlive them, and
// the heap grows page by page with holes it cannot hand back. A fixed threshold keeps every large block
// in pages of its own, returned to the system when freed.
#pragma once

namespace platform::sdl {

// Call once at start, before the window; does nothing where the C library is not glibc.
void keepLargeBlocksOffTheHeap();

}  // namespace platform::sdl
