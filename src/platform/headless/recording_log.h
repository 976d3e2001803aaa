// platform/headless/recording_log.h — keeps every log line, for dumps and tests.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/log.h"

namespace platform::headless {

class RecordingLog final : public Log {
 public:
  explicit RecordingLog(std::ostream* echo = nullptr) : echo_(echo) {}

  const std::vector<std::string>& lines() const { return lines_; }
  // The lines written since the previous call.
  std::vector<std::string> takeNew();

 private:
  void writeLine(std::string_view line) override;

  std::ostream* echo_;
  std::vector<std::string> lines_;
  std::size_t taken_ = 0;
};

}  // namespace platform::headless
