// platform/headless/recording_log.h — keeps the log lines for dumps and tests: those not yet taken, and
// a bounded tail of those taken, so that a long run does not keep every line it ever wrote.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/log.h"

namespace platform::headless {

class RecordingLog final : public Log {
 public:
  // How many of the lines already taken stay in lines() (at least; at most twice as many).
  static constexpr std::size_t kTakenKept = 256;

  explicit RecordingLog(std::ostream* echo = nullptr) : echo_(echo) {}

  // The lines not yet taken, after the last of those taken before them.
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines written since the previous call.
  std::vector<std::string> takeNew();

 private:
  void writeLine(std::string_view line) override;

  std::ostream* echo_;
  std::vector<std::string> lines_;
  std::size_t taken_ = 0;  // lines_[0, taken_) were taken
};

}  // namespace platform::headless
