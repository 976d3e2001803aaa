/*
 * Stores each line, echoing it if a stream was given; takeNew() copies the lines from taken_
 * onward, then moves that mark to the end.
 */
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
  return out;
}

}  // namespace platform::headless
