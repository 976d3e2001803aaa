/*
 * Decides which addresses may go to the browser, and logs a refusal.
 */
#include "platform/device_services.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/log.h"

namespace platform {

bool isWebAddress(std::string_view url) {
  auto hasScheme = [&](std::string_view scheme) {
    // The scheme alone is refused, and std::equal below cannot read past the end of `url`.
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  bool printable = std::all_of(url.begin(), url.end(),
                               [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
  return printable && (hasScheme("https://") || hasScheme("http://"));
}

bool acceptWebAddress(std::string_view url, Log& log) {
  if (isWebAddress(url)) return true;
  log.write("refused to open \"" + std::string(url) + "\": only http: and https: addresses are opened");
  return false;
}

}  // namespace platform
