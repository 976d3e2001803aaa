// platform/log.h — the diagnostic log: one line per event, UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

}  // namespace platform
