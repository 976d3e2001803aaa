/*
 * Empties the C++ streams and every open C stream by hand, because _exit drops whatever is still
 * buffered, then ends the process at once.
 */
#include "app/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#define YAMI_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested #if, since a compiler without __has_feature could not parse the call in the
// condition above.
#define YAMI_LEAK_CHECK 1
#endif
#endif

#ifdef YAMI_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace app {

void endProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#ifdef YAMI_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  ::_exit(status);
}

}  // namespace app
