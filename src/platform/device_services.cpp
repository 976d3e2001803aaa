#include "platform/device_services.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool isWebAddress(std::string_view url) {
  auto hasScheme = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  bool printable = std::all_of(url.begin(), url.end(),
                               [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
  return printable && (hasScheme("https://") || hasScheme("http://"));
}

}  // namespace platform
