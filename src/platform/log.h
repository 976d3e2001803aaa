// platform/log.h — the diagnostic log: one line per event, UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  // Lines quote content (addresses, names, texts); their control characters are written as escapes,
  // so that no quoted text can break a line in two or forge a line of its own.
  void write(std::string_view line);

 protected:
  virtual void writeLine(std::string_view line) = 0;
};

}  // namespace platform
