/*
 * Converts between UTF-8 and UTF-16 with ICU in two passes, the first to measure and the second to
 * fill a string of that exact size. Escaping steps through UTF-8 one whole sequence at a time,
 * relying on the byte-range check for what is well formed, and code points are counted by walking
 * UTF-16 units.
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
  // Measuring into no buffer ends in an overflow status with length set, which is the expected
  // result; another failure means ill-formed input.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  // No room is left for a terminator; ICU reports that as a warning, which U_FAILURE does not
  // count.
  u_strFromUTF8(out.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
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

namespace {

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 where none does (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a code point past U+10FFFF).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which no continuation range admits, so a truncated sequence fails
  // below.
  auto byte = [&](std::size_t k) {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    // Without this, E0 80 80 would pass as an overlong U+0000.
    if (lead == 0xe0) low = 0xa0;
    // ED A0 80 would be U+D800, a surrogate.
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(k) < 0x80 || byte(k) > 0xbf) return 0;
  return length;
}

}  // namespace

std::string escapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    auto next = [&](std::size_t k) {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f || sequenceLength(text, i) == 0) {
      // Only this byte is consumed, so E3 81 before "a" becomes "\xe3\x81a".
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else if (byte == 0xc2 && next(1) >= 0x80 && next(1) <= 0x9f) {
      // After C2 the second byte equals the code point, so its two hex digits finish the escape.
      out += "\\u00";
      out += kHex[next(1) >> 4];
      out += kHex[next(1) & 0xf];
      i += 1;
    } else if (byte == 0xe2 && next(1) == 0x80 && (next(2) == 0xa8 || next(2) == 0xa9)) {
      out += next(2) == 0xa8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      const std::size_t length = sequenceLength(text, i);
      out.append(text.substr(i, length));
      i += length - 1;
    }
  }
  return out;
}

std::u16string_view nthCodePoint(std::u16string_view text, int n) {
  std::size_t at = 0;
  for (int k = 1; at < text.size(); ++k) {
    std::size_t start = at;
    // A pair moves at by two, an unpaired surrogate by one.
    U16_FWD_1(text.data(), at, text.size());
    if (k == n) return text.substr(start, at - start);
  }
  // Reached too when n is below 1, since k starts there.
  return {};
}

}  // namespace platform
