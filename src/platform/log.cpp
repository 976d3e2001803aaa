/*
 * Escapes each line before handing it to the derived log's writeLine().
 */
#include "platform/log.h"

#include "platform/utf.h"

namespace platform {

void Log::write(std::string_view line) {
  writeLine(escapeControlCharacters(line));
}

}  // namespace platform
