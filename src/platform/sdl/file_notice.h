// platform/sdl/file_notice.h — the desktop's file notifications (inotify on Linux) as a ChangeNotice.
#pragma once

#include <memory>

#include "platform/change_notice.h"

namespace platform::sdl {

// None where the system has no file notifications (other systems, the browser) or will not give one
// more (the user's limit of inotify instances is reached): the caller polls instead.
std::unique_ptr<ChangeNotice> systemChangeNotice();

}  // namespace platform::sdl
