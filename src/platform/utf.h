// platform/utf.h — text crosses from files and the command line (UTF-8) into labels (UTF-16).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Empty optional for ill-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
// The n-th code point of `text` (from 1) as UTF-16, a surrogate pair kept whole; empty past the end.
std::u16string_view nthCodePoint(std::u16string_view text, int n);

// The text with each control character (C0, DEL, C1, and the line and paragraph separators) written as
// an escape: "\n", "\t", "\r", "\x1b", "\u0085", "\u2028"; and each byte that is not part of
// well-formed UTF-8 as "\xff", so that the result is always valid UTF-8 (a JSON dump of it cannot
// fail). Everything else, backslashes included, stays as it is, so escaping twice changes nothing more.
std::string escapeControlCharacters(std::string_view text);

}  // namespace platform
