// book/sheet_encoding.h — what a spreadsheet wrote instead of comma-separated UTF-8, told with the way to
// save it right, so that an author sees "this file is Shift_JIS" rather than a parse error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// True for UTF-8 without NUL bytes: the only text a sheet file may hold.
bool isSheetText(std::string_view bytes);

// One charset the bytes may be, as a charset detector names it ("Shift_JIS", "windows-1252"), and how
// sure it is, from 0 to 100.
struct CharsetGuess {
  std::string name;
  int confidence = 0;
};
// Every charset the bytes may be, the likeliest first.
using CharsetDetector = std::vector<CharsetGuess> (*)(std::string_view bytes);

// The detector encodingAdvice asks, for the whole process (the book tool's is ICU's, in book/charset/).
// Without one, the encodings are told by which of them reads every byte.
void useCharsetDetector(CharsetDetector detector);

// A byte-order mark of UTF-16, or NUL bytes: Excel's "Unicode Text".
bool looksLikeUtf16(std::string_view bytes);

// For bytes that are not sheet text (as much of the file as there is to hand): which encoding they
// most likely are, and what to do, as in "this file is Shift_JIS (CP932), not UTF-8: save it as CSV
// UTF-8 (…)". Where a code page without Japanese has already turned its letters into question marks,
// saving the file again cannot bring them back: the advice says so and points to `workbook`, the
// workbook beside the file ("1_MTR.ods"), or to the one it was saved from when that is empty.
std::string encodingAdvice(std::string_view bytes, const std::string& workbook = "");

// For a header line (or a header cell) that the file's separator did not split: the separator it
// holds instead, and what to do, as in "this file is separated by tabs: name it .tsv, or …".
// `delimiter` is the one the file was read with, ',' or '\t'.
std::optional<std::string> separatorAdvice(std::string_view header, char delimiter);

}  // namespace book
