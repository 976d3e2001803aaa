// reading/preferences_file.h — the preferences kept between runs in a JSON file of their own. A file that
// cannot be read as preferences is moved aside (kept, never deleted) and the defaults are used; one that
// cannot be read at all, or is no file, is left where it is and not written over for the rest of the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/regular_file.h"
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
  // The game writes a few hundred bytes; a file far larger is not one of ours and is not read whole.
  static constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 20;

  // How the file is read: platform::readRegularFile, unless a test shows a file that changes between reads.
  using Reader = std::function<platform::FileText(const std::filesystem::path&, std::uintmax_t limit)>;

  // None: nothing is read or written. `afterWrite` runs after every write that reached the file.
  PreferencesFile(std::optional<std::filesystem::path> file, platform::Log& log,
                  std::function<void()> afterWrite = {});

  // The defaults when there is no file yet. A file that does not read as preferences is read once more
  // before it is taken to be damaged, in case another program was writing it.
  Preferences load();
  // Whole or not at all: another copy of the game reading the file sees the old text or the new, never
  // a part. A symlinked file is replaced where the link points. What cannot be written (a full disk) is
  // kept, and written by the next save or by writePending().
  void save(const Preferences& preferences);
  // Writes what a failed save left (at a scene change, and when the game closes).
  void writePending();

  void readWith(Reader reader) { reader_ = std::move(reader); }

 private:
  bool write(const Preferences& preferences, std::string& reason);
  void leaveAlone(const std::string& why);

  std::optional<std::filesystem::path> file_;
  platform::Log& log_;
  std::function<void()> afterWrite_;
  Reader reader_;
  bool leftAlone_ = false;  // the file found could not be read: it is not written over this run
  std::optional<Preferences> pending_;
};

}  // namespace reading
