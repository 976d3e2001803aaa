// platform/utf.h — text crosses from files and the command line (UTF-8) into labels (UTF-16).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Empty optional for ill-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
