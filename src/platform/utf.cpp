/*
 * Converts text between UTF-8 and UTF-16 with ICU, makes control characters visible, and picks
 * single code points. Both conversions call ICU twice: once without a buffer to learn the length,
 * then again to fill a string of that size.
 */
#include "platform/utf.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace platform {

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return std::u16string();
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // With no buffer, an overflow error is the expected answer and still delivers the length; other
  // failures mean the input is ill-formed.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // The string has no spare unit for a terminator; ICU reports that as a warning, which U_FAILURE
  // does not count.
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Unpaired surrogates become U+FFFD rather than failing: logs and dumps must always print.
  u_strToUTF8WithSub(nullptr, 0, &length, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr,
                     &status);
  std::string out(static_cast<std::size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), length, nullptr, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD,
                     nullptr, &status);
  return U_SUCCESS(status) ? out : std::string();
}

std::string escapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    auto next = [&](std::size_t k) {
      // Past the end this gives 0, which matches none of the sequences below, so a cut-off one is
      // copied unchanged.
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else if (byte == 0xc2 && next(1) >= 0x80 && next(1) <= 0x9f) {
      out += "\\u00";
      out += kHex[next(1) >> 4];
      out += kHex[next(1) & 0xf];
      i += 1;
    } else if (byte == 0xe2 && next(1) == 0x80 && (next(2) == 0xa8 || next(2) == 0xa9)) {
      out += next(2) == 0xa8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::u16string_view nthCodePoint(std::u16string_view text, int n) {
  std::size_t at = 0;
  for (int k = 1; at < text.size(); ++k) {
    // For "a", a surrogate pair and "b", n = 2 starts at 1, moves to 3 and returns both units. An
    // n below 1 matches nothing and gives an empty view.
    std::size_t start = at;
    U16_FWD_1(text.data(), at, text.size());
    if (k == n) return text.substr(start, at - start);
  }
  return {};
}

}  // namespace platform
