#include "platform/sdl/file_notice.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace platform::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

class InotifyNotice final : public ChangeNotice {
 public:
  explicit InotifyNotice(int descriptor) : descriptor_(descriptor) {}
  ~InotifyNotice() override { close(descriptor_); }
  InotifyNotice(const InotifyNotice&) = delete;
  InotifyNotice& operator=(const InotifyNotice&) = delete;

  void watch(const std::filesystem::path& folder) override {
    // The folder's own move is a change too: the content folder moved away, or back, changes every file.
    constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                      IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF;
    // The same folder again gives the same watch; a folder that is not there fails, and is watched
    // when the caller asks again after it appeared.
    inotify_add_watch(descriptor_, folder.c_str(), kEvents | IN_ONLYDIR);
  }

  bool changed() override {
    bool told = false;
    alignas(inotify_event) char buffer[4096];
    // Non-blocking: an empty queue ends the loop at once. A full queue (IN_Q_OVERFLOW) is a change too.
    while (read(descriptor_, buffer, sizeof buffer) > 0) told = true;
    return told;
  }

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<ChangeNotice> systemChangeNotice() {
  const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor < 0) return nullptr;
  return std::make_unique<InotifyNotice>(descriptor);
}

#else

std::unique_ptr<ChangeNotice> systemChangeNotice() {
  return nullptr;
}

#endif

}  // namespace platform::sdl
