// platform/sdl/sdl_log.h — the desktop log: every line to stderr and, when given, to a file, each
// stamped with the local time.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/log.h"

namespace platform::sdl {

class SdlLog final : public Log {
 public:
  explicit SdlLog(std::optional<std::filesystem::path> file = std::nullopt);
  void write(std::string_view line) override;

  // False when a log file was asked for and could not be opened; stderr still gets every line.
  bool fileOpen() const { return file_.is_open(); }

 private:
  std::ofstream file_;
};

}  // namespace platform::sdl
