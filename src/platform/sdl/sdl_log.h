// platform/sdl/sdl_log.h — the desktop log: every line to stderr and to a file, each stamped with the
// local time.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/log.h"

namespace platform::sdl {

class SdlLog final : public Log {
 public:
  // The file's folder is made when missing. A file that cannot be written is said once on stderr, and
  // stderr still gets every line; so it does without a file.
  explicit SdlLog(const std::optional<std::filesystem::path>& file);

  bool fileOpen() const { return file_.is_open(); }

  // $XDG_DATA_HOME/yamitsubaki/yamitsubaki.log, else ~/.local/share/yamitsubaki/yamitsubaki.log; none
  // when neither variable names an absolute folder.
  static std::optional<std::filesystem::path> defaultFile();
  // The same from given values (null for an unset variable).
  static std::optional<std::filesystem::path> defaultFileFrom(const char* xdgDataHome, const char* home);

 private:
  void writeLine(std::string_view line) override;

  std::ofstream file_;
};

}  // namespace platform::sdl
