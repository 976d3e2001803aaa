// scenario/row_fingerprint.h — a row named by what it says as well as where it stands, so that a place
// kept by the player (the resume point, a save, a read mark, the history) can find its row again in a
// book the authors have edited since: its sheet, its text and the texts around it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/entity_sheet.h"

namespace scenario {

// FNV-1a 64 of the bytes: the same on every run and every platform.
std::uint64_t fnv1a64(std::string_view bytes);

struct RowFingerprint {
  static constexpr std::size_t kRowsBefore = 3;

  int sheet = 0;
  int row = 0;             // where it stood when taken
  std::uint64_t text = 0;  // the page's words (MainText, choice labels); a page of none: all it shows
  std::array<std::uint64_t, kRowsBefore> before{};  // the rows just above it, nearest first
  std::uint64_t after = 0;                          // the row just below it

  friend bool operator==(const RowFingerprint&, const RowFingerprint&) = default;
};

// Of a row the book has; a row beyond a sheet's ends reads as a row of no text.
RowFingerprint fingerprintOf(const Entity_Sheet& book, int sheet, int row);
// The hash of the page's words of row `row` of `sheet`, or of all its fields but Index where it has no
// words (beyond the ends: the hash of no row at all).
std::uint64_t rowTextHash(const Sheet& sheet, long long row);

// One number for a read mark: the row's text with the rows beside it, never 0 (0 is "none").
std::uint64_t pageMark(const RowFingerprint& fingerprint);
std::uint64_t pageMark(const Entity_Sheet& book, int sheet, int row);

// As kept among the resume point's values: "1:SHEET:ROW:TEXT:BEFORE…:AFTER", hashes in hex.
std::string fingerprintText(const RowFingerprint& fingerprint);
std::optional<RowFingerprint> parseFingerprint(std::string_view text);

}  // namespace scenario
