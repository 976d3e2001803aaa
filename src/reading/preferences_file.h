// reading/preferences_file.h — the preferences kept between runs in a JSON file of their own. A file that
// cannot be read as preferences is moved aside (kept, never deleted) and the defaults are used.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "reading/preferences.h"

namespace platform {
class Log;
}

namespace reading {

// $XDG_CONFIG_HOME/yamitsubaki/preferences.json, or ~/.config/yamitsubaki/preferences.json when that is
// unset or not absolute; empty without a usable home: the preferences then last as long as the run.
std::filesystem::path defaultPreferencesPath();
std::filesystem::path preferencesPathFrom(const char* xdgConfigHome, const char* home);

class PreferencesFile {
 public:
  // None: nothing is read or written. `afterWrite` runs after every write that reached the file.
  PreferencesFile(std::optional<std::filesystem::path> file, platform::Log& log,
                  std::function<void()> afterWrite = {});

  // The defaults when there is no file yet.
  Preferences load();
  // Whole or not at all: the new text replaces the old file only once it is written.
  void save(const Preferences& preferences);

 private:
  std::optional<std::filesystem::path> file_;
  platform::Log& log_;
  std::function<void()> afterWrite_;
};

}  // namespace reading
