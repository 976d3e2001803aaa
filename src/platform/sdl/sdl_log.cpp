/*
 * Stamps each log line with the local time and sends the same text to stderr and, if one could be
 * opened, to a file. The constructor settles once whether there is a file; writeLine then only
 * checks the stream. defaultFile just reads the environment, and defaultFileFrom chooses from its
 * arguments alone.
 */
#include "platform/sdl/sdl_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace platform::sdl {
namespace {

std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part within the second, which the time_t lacks: 12345 ms gives 345.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  // strftime returns 19 here, without the terminator, so the milliseconds overwrite that
  // terminator and continue the text.
  std::size_t used = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + used, sizeof text - used, ".%03d", static_cast<int>(millis));
  return text;
}

}  // namespace

std::optional<std::filesystem::path> SdlLog::defaultFile() {
  return defaultFileFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> SdlLog::defaultFileFrom(const char* xdgDataHome, const char* home) {
  // A relative folder would move with the working directory, and the log with it: ignored as unset, as
  // for the progress store and the preferences.
  auto usable = [](const char* folder) {
    // Null is tested first, since a path must not be built from a null pointer.
    return folder != nullptr && std::filesystem::path(folder).is_absolute();
  };
  std::filesystem::path folder;
  if (usable(xdgDataHome))
    folder = xdgDataHome;
  else if (usable(home))
    folder = std::filesystem::path(home) / ".local" / "share";
  else
    return std::nullopt;
  return folder / "yamitsubaki" / "yamitsubaki.log";
}

SdlLog::SdlLog(const std::optional<std::filesystem::path>& file) {
  if (!file) {
    std::cerr << timestamp()
              << " log: no data folder (neither XDG_DATA_HOME nor HOME names an absolute folder); logging to "
                 "stderr only\n";
    return;
  }
  // A failure here is not reported on its own: the open below then fails too and says so.
  std::error_code ignored;
  if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ignored);
  file_.open(*file, std::ios::app);
  if (!file_)
    std::cerr << timestamp() << " log: cannot write " << file->string() << "; logging to stderr only\n";
}

void SdlLog::writeLine(std::string_view line) {
  // Built once, so that stderr and the file carry the same stamp.
  std::string stamped = timestamp() + " " + std::string(line) + "\n";
  std::cerr << stamped << std::flush;
  if (file_.is_open()) file_ << stamped << std::flush;
}

}  // namespace platform::sdl
