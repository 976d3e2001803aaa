/*
 * Hashes what a row says and what stands around it, and turns the result into a page mark or a
 * line of text. fingerprintOf calls rowTextHash for the row, the rows above and the row below;
 * pageMark folds part of that into one number; fingerprintText and parseFingerprint are mirror
 * images and must change together. The functions keep no state between calls, but a kept text is
 * later compared with fresh hashes, so what is hashed, and in which order, is part of the format.
 */
#include "scenario/row_fingerprint.h"

#include <charconv>
#include <variant>
#include <vector>

#include "scenario/book_fields.h"

namespace scenario {
namespace {

// Changing this or the prime changes each hash, and fingerprints already kept would match no row
// by text.
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;
// The first part of a written fingerprint; a text that starts with another value is read as none.
constexpr std::string_view kVersion = "1";
// Between the fields hashed together, a byte no UTF-8 text holds.
constexpr char kSeparator = '\xff';

// Takes the running hash so that fields can be chained. The bytes are read as unsigned, since a
// negative char would spread its sign into the high bits. An empty field leaves the hash as it
// was, so callers put a separator between fields.
std::uint64_t mix(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= kPrime;
  }
  return hash;
}

// Feeds the eight bytes lowest first by shifting, so the result does not depend on the machine's
// byte order: 0x0102 goes in as 02, 01, then six zeros.
std::uint64_t mixNumber(std::uint64_t hash, std::uint64_t number) {
  for (int shift = 0; shift < 64; shift += 8) {
    hash ^= (number >> shift) & 0xff;
    hash *= kPrime;
  }
  return hash;
}

// Keeps empty parts, so "1:0:" gives "1", "0" and "". The views point into `text` and live no
// longer than it.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

template <class T>
bool parseNumber(std::string_view text, T& value, int base) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole part must be the number: "12x" stops early and is refused, as is a value too large
  // for T.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) {
  return mix(kOffset, bytes);
}

std::uint64_t rowTextHash(const Sheet& sheet, long long row) {
  // Callers pass row - 1 and row + 1 unchecked, so positions off either end are answered here.
  if (row < 0 || static_cast<unsigned long long>(row) >= sheet.list.size())
    return fnv1a64(std::string_view(&kSeparator, 1));
  const Param& param = sheet.list[static_cast<std::size_t>(row)];
  std::uint64_t hash = kOffset;
  const std::string_view separator(&kSeparator, 1);
  if (param.MainText.empty()) {
    // A page of no words (a day title, a timed picture) is what it shows: every field but its number.
    for (const BookField& field : kBookFields) {
      // Rows that differ only in Index hash alike, so renumbering does not make a wordless row a
      // new one.
      if (field.name == "Index") continue;
      if (const auto* text = std::get_if<std::string Param::*>(&field.member))
        hash = mix(hash, param.*(*text));
      else
        hash = mix(hash, std::to_string(param.*std::get<int Param::*>(field.member)));
      hash = mix(hash, separator);
    }
    return hash;
  }
  // Only the words count here: a changed picture or sound leaves the hash alone. The separators
  // keep "ab" + "c" apart from "a" + "bc".
  hash = mix(hash, param.MainText);
  hash = mix(hash, separator);
  hash = mix(hash, param.Sentaku1);
  hash = mix(hash, separator);
  return mix(hash, param.Sentaku2);
}

RowFingerprint fingerprintOf(const Entity_Sheet& book, int sheet, int row) {
  RowFingerprint fingerprint;
  fingerprint.sheet = sheet;
  fingerprint.row = row;
  // Stands in for a sheet the book does not have, so that the reference below has something to
  // bind to.
  static const Sheet kNoSheet;
  const Sheet& rows = sheet >= 0 && static_cast<std::size_t>(sheet) < book.sheets.size()
                          ? book.sheets[static_cast<std::size_t>(sheet)]
                          : kNoSheet;
  fingerprint.text = rowTextHash(rows, row);
  // Row 5 takes rows 4, 3 and 2; row 1 takes row 0, then twice the hash of no row.
  for (std::size_t i = 0; i < RowFingerprint::kRowsBefore; ++i)
    fingerprint.before[i] = rowTextHash(rows, static_cast<long long>(row) - 1 - static_cast<long long>(i));
  fingerprint.after = rowTextHash(rows, static_cast<long long>(row) + 1);
  return fingerprint;
}

// Sheet and row number stay out, so the mark survives a move; two rows with the same text and the
// same neighbours share one.
std::uint64_t pageMark(const RowFingerprint& fingerprint) {
  std::uint64_t hash = mixNumber(kOffset, fingerprint.text);
  hash = mixNumber(hash, fingerprint.before[0]);
  hash = mixNumber(hash, fingerprint.after);
  return hash != 0 ? hash : 1;
}

std::uint64_t pageMark(const Entity_Sheet& book, int sheet, int row) {
  return pageMark(fingerprintOf(book, sheet, row));
}

std::string fingerprintText(const RowFingerprint& fingerprint) {
  std::string text(kVersion);
  const auto hex = [&text](std::uint64_t value) {
    // Sixteen hex digits hold any 64-bit value, so to_chars has room enough; leading zeros are not
    // written.
    std::array<char, 16> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16);
    text += ':';
    text.append(digits.data(), end);
  };
  text += ':' + std::to_string(fingerprint.sheet) + ':' + std::to_string(fingerprint.row);
  hex(fingerprint.text);
  for (std::uint64_t before : fingerprint.before) hex(before);
  hex(fingerprint.after);
  return text;
}

std::optional<RowFingerprint> parseFingerprint(std::string_view text) {
  const std::vector<std::string_view> parts = split(text);
  // Eight parts: version, sheet, row, text, three before, after. The rows before are thus parts 4
  // to 6.
  if (parts.size() != 5 + RowFingerprint::kRowsBefore || parts[0] != kVersion) return std::nullopt;
  RowFingerprint fingerprint;
  if (!parseNumber(parts[1], fingerprint.sheet, 10) || !parseNumber(parts[2], fingerprint.row, 10) ||
      !parseNumber(parts[3], fingerprint.text, 16))
    return std::nullopt;
  for (std::size_t i = 0; i < RowFingerprint::kRowsBefore; ++i)
    if (!parseNumber(parts[4 + i], fingerprint.before[i], 16)) return std::nullopt;
  if (!parseNumber(parts.back(), fingerprint.after, 16)) return std::nullopt;
  // parseNumber accepts a minus sign for these two, so negatives are refused here.
  if (fingerprint.sheet < 0 || fingerprint.row < 0) return std::nullopt;
  return fingerprint;
}

}  // namespace scenario
