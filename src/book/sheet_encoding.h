// book/sheet_encoding.h — what a spreadsheet wrote instead of comma-separated UTF-8, told with the way to
// save it right, so that an author sees "this file is Shift_JIS" rather than a parse error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace book {

// True for UTF-8 without NUL bytes: the only text a sheet file may hold.
bool isSheetText(std::string_view bytes);

// For bytes that are not sheet text: which encoding they most likely are, and what to do, as in
// "this file is Shift_JIS: save it as CSV UTF-8 (…)". UTF-16 is told by its byte-order mark or NUL
// bytes; EUC-JP, Shift_JIS (CP932) and Windows-1252 by which of them reads every byte.
std::string encodingAdvice(std::string_view bytes);

// For a header line (or a header cell) that the file's separator did not split: the separator it
// holds instead, and what to do, as in "this file is separated by tabs: name it .tsv, or …".
// `delimiter` is the one the file was read with, ',' or '\t'.
std::optional<std::string> separatorAdvice(std::string_view header, char delimiter);

}  // namespace book
