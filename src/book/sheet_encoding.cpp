#include "book/sheet_encoding.h"

#include "platform/utf.h"

namespace book {
namespace {

constexpr std::string_view kSaveAsUtf8 =
    "save it as CSV UTF-8 (Excel: \"CSV UTF-8 (Comma delimited)\"; Calc: Text CSV with the character "
    "set \"Unicode (UTF-8)\")";

bool inRange(char byte, unsigned char first, unsigned char last) {
  const auto c = static_cast<unsigned char>(byte);
  return c >= first && c <= last;
}

// Every byte above ASCII is part of a two-byte letter (lead 81–9F or E0–FC) or a half-width katakana.
// ASCII alone does not count: it reads as anything.
bool readsAsShiftJis(std::string_view bytes) {
  bool letters = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inRange(c, 0x00, 0x7F) || inRange(c, 0xA1, 0xDF)) continue;
    if (!inRange(c, 0x81, 0x9F) && !inRange(c, 0xE0, 0xFC)) return false;
    if (i + 1 >= bytes.size()) return false;
    const char trail = bytes[++i];
    if (!inRange(trail, 0x40, 0x7E) && !inRange(trail, 0x80, 0xFC)) return false;
    letters = true;
  }
  return letters;
}

// Two bytes A1–FE per letter, 8E before a half-width katakana, 8F before a letter of the supplement.
bool readsAsEucJp(std::string_view bytes) {
  bool letters = false;
  auto high = [&](std::size_t i) { return i < bytes.size() && inRange(bytes[i], 0xA1, 0xFE); };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) continue;
    if (inRange(bytes[i], 0xA1, 0xFE) && high(i + 1)) {
      i += 1;
    } else if (c == 0x8E && i + 1 < bytes.size() && inRange(bytes[i + 1], 0xA1, 0xDF)) {
      i += 1;
    } else if (c == 0x8F && high(i + 1) && high(i + 2)) {
      i += 2;
    } else {
      return false;
    }
    letters = true;
  }
  return letters;
}

// What the advice tells apart: the Japanese encodings a spreadsheet saves, the code pages without
// Japanese, and anything else by the detector's name for it.
enum class Family { ShiftJis, EucJp, Western, Other };

struct Encoding {
  Family family = Family::Western;
  std::string name;
};

CharsetDetector charsetDetector = nullptr;

// "???": a run of letters a code page had no place for. A single "?" is a question.
bool hasLostLetters(std::string_view bytes) {
  return bytes.find("???") != std::string_view::npos;
}

Encoding encodingByBytes(std::string_view bytes) {
  // Lost letters leave only Western bytes ("…" is 85 in Windows-1252), which may chance to read as
  // Shift_JIS.
  if (hasLostLetters(bytes)) return {Family::Western, {}};
  // EUC-JP first: its letters also read as Shift_JIS (as half-width katakana), seldom the other way.
  if (readsAsEucJp(bytes)) return {Family::EucJp, {}};
  if (readsAsShiftJis(bytes)) return {Family::ShiftJis, {}};
  return {Family::Western, {}};
}

// The detector's likeliest guess that is not a Unicode encoding (the bytes are not UTF-8, and UTF-16
// was told before), or the bytes' own reading where it is unsure. Every single-byte code page is Western
// here: none holds Japanese, and the detector cannot tell them apart on a file whose letters are mostly lost.
Encoding detectedEncoding(std::string_view bytes) {
  for (const CharsetGuess& guess : charsetDetector(bytes)) {
    const std::string& name = guess.name;
    // ICU's confidence for a text too short to say anything of.
    constexpr int kUnsure = 10;
    if (name.starts_with("UTF-") || guess.confidence <= kUnsure) continue;
    if (name == "Shift_JIS") return {Family::ShiftJis, name};
    if (name == "EUC-JP") return {Family::EucJp, name};
    if (name.starts_with("windows-") || name.starts_with("ISO-8859-") || name.starts_with("IBM") ||
        name.starts_with("KOI8"))
      return {Family::Western, name};
    return {Family::Other, name};
  }
  return encodingByBytes(bytes);
}

}  // namespace

bool isSheetText(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) {
    if (c == '\0') return false;
    if ((c & 0x80) != 0) ascii = false;
  }
  // Most cells are numbers and words: only the others need the full check.
  return ascii || platform::utf8ToUtf16(bytes).has_value();
}

bool looksLikeUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.find('\0') != std::string_view::npos;
}

void useCharsetDetector(CharsetDetector detector) {
  charsetDetector = detector;
}

std::string encodingAdvice(std::string_view bytes, const std::string& workbook) {
  const std::string fix = std::string(kSaveAsUtf8);
  if (looksLikeUtf16(bytes)) return "this file is UTF-16 (\"Unicode Text\"), not UTF-8: " + fix;
  const Encoding encoding = charsetDetector != nullptr ? detectedEncoding(bytes) : encodingByBytes(bytes);
  switch (encoding.family) {
    case Family::EucJp:
      return "this file is EUC-JP, not UTF-8: " + fix;
    case Family::ShiftJis:
      return "this file is Shift_JIS (CP932), not UTF-8: " + fix;
    case Family::Other:
      return "this file is " + encoding.name + ", not UTF-8: " + fix;
    case Family::Western:
      break;
  }
  const std::string western =
      "this file is Windows-1252 or another Western code page, which cannot hold Japanese";
  if (!hasLostLetters(bytes)) return western + ": " + fix;
  return western +
         ": its Japanese is already question marks (\"???\"), and saving this file again cannot "
         "bring it back. Export the sheet again from " +
         (workbook.empty() ? std::string("the workbook it was saved from (.ods, .xlsx)") : workbook) +
         " and " + fix;
}

std::optional<std::string> separatorAdvice(std::string_view header, char delimiter) {
  if (header.find(delimiter) != std::string_view::npos) return std::nullopt;
  const std::string_view toCommas = "save it with commas as the separator (Calc: field delimiter \",\")";
  if (delimiter == ',' && header.find('\t') != std::string_view::npos)
    return "this file is separated by tabs: name it .tsv, or " + std::string(toCommas);
  if (header.find(';') != std::string_view::npos)
    return "this file is separated by semicolons: " + std::string(toCommas) +
           (delimiter == '\t' ? " and name it .csv" : "");
  if (delimiter == '\t' && header.find(',') != std::string_view::npos)
    return std::string("this file is separated by commas: name it .csv");
  return std::nullopt;
}

}  // namespace book
