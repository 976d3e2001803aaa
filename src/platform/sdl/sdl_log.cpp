#include "platform/sdl/sdl_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

namespace platform::sdl {
namespace {

std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::size_t used = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + used, sizeof text - used, ".%03d", static_cast<int>(millis));
  return text;
}

}  // namespace

SdlLog::SdlLog(std::optional<std::filesystem::path> file) {
  if (!file) return;
  file_.open(*file, std::ios::app);
  if (!file_)
    std::cerr << timestamp() << " log: cannot write " << file->string() << "; logging to stderr only\n";
}

void SdlLog::write(std::string_view line) {
  std::string stamped = timestamp() + " " + std::string(line) + "\n";
  std::cerr << stamped << std::flush;
  if (file_.is_open()) file_ << stamped << std::flush;
}

}  // namespace platform::sdl
