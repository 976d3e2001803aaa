// platform/change_notice.h — the system's word that files changed in some folders, where the system
// gives one (the desktop's file notifications). Without it, a caller looks at the files itself.
#pragma once

#include <filesystem>

namespace platform {

class ChangeNotice {
 public:
  virtual ~ChangeNotice() = default;

  // From now on, tells of files made, written, moved or removed directly in `folder`. A folder watched
  // twice is watched once; one that is not there is not watched.
  virtual void watch(const std::filesystem::path& folder) = 0;
  // Whether anything changed in a watched folder since the last call; never waits.
  virtual bool changed() = 0;
};

}  // namespace platform
