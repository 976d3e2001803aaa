#include "platform/headless/recording_log.h"

#include <ostream>

namespace platform::headless {

void RecordingLog::writeLine(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_ != nullptr) *echo_ << line << '\n';
}

std::vector<std::string> RecordingLog::takeNew() {
  std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  // Trimmed in steps of at least the tail's size, so that a dump every frame does not move every line.
  if (taken_ >= 2 * kTakenKept) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(taken_ - kTakenKept));
    taken_ = kTakenKept;
  }
  return out;
}

}  // namespace platform::headless
