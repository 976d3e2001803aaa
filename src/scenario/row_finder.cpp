#include "scenario/row_finder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "scenario/chapter_rows.h"
#include "scenario/routes.h"

namespace scenario {
namespace {

// How well the rows beside `row` agree with the fingerprint's: 0 to 2.
int neighboursAlike(const Sheet& sheet, int row, const RowFingerprint& fingerprint) {
  return (rowTextHash(sheet, row - 1) == fingerprint.before[0] ? 1 : 0) +
         (rowTextHash(sheet, row + 1) == fingerprint.after ? 1 : 0);
}

// The row in `span` nearest `near` that `fits`, ties to the earlier one; the best `score` wins first.
template <class Score>
std::optional<int> best(RowSpan span, int near, Score score) {
  std::optional<int> found;
  int foundScore = 0;
  for (int row = span.first; row <= span.last; ++row) {
    const int s = score(row);
    if (s < 0) continue;
    if (!found || s > foundScore || (s == foundScore && std::abs(row - near) < std::abs(*found - near))) {
      found = row;
      foundScore = s;
    }
  }
  return found;
}

}  // namespace

RowSpan chapterSpan(int sheet, int row, int rows) {
  RowSpan span{0, rows - 1};
  if (!isHeroineRoute(sheet)) return span;
  for (int start : kChapterRows[static_cast<std::size_t>(sheet)].start) {
    if (start <= row)
      span.first = std::max(span.first, start);
    else
      span.last = std::min(span.last, start - 1);
  }
  return span;
}

std::optional<FoundRow> findRow(const Entity_Sheet& book, const RowFingerprint& fingerprint) {
  if (fingerprint.sheet < 0 || static_cast<std::size_t>(fingerprint.sheet) >= book.sheets.size())
    return std::nullopt;
  const Sheet& sheet = book.sheets[static_cast<std::size_t>(fingerprint.sheet)];
  const int was = fingerprint.row;
  const RowSpan span = chapterSpan(fingerprint.sheet, was, static_cast<int>(sheet.list.size()));
  if (span.last < span.first) return std::nullopt;

  if (auto row = best(span, was, [&](int r) {
        return rowTextHash(sheet, r) == fingerprint.text ? neighboursAlike(sheet, r, fingerprint) : -1;
      }))
    return FoundRow{*row, *row == was ? RowFound::Same : RowFound::Moved, {}};

  // Both neighbours, so that a row deleted with one of them is not taken for a rewritten one; and a row
  // that says what they say (a run of blank pages) is one of them shifted up, not this one rewritten.
  const auto rewritten = [&](int r) {
    const std::uint64_t text = rowTextHash(sheet, r);
    return neighboursAlike(sheet, r, fingerprint) == 2 && text != fingerprint.before[0] &&
           text != fingerprint.after;
  };
  if (auto row = best(span, was, [&](int r) { return rewritten(r) ? 0 : -1; }))
    return FoundRow{*row, RowFound::Edited, std::string(kRowRewritten)};

  for (std::size_t i = 0; i < fingerprint.before.size(); ++i) {
    const int expected = was - 1 - static_cast<int>(i);
    if (expected < span.first) break;
    if (auto row = best(span, expected,
                        [&](int r) { return rowTextHash(sheet, r) == fingerprint.before[i] ? 0 : -1; }))
      return FoundRow{*row, RowFound::Fallback, std::string(kFromThePageBefore)};
  }
  return FoundRow{std::min(std::max(was, span.first), span.last), RowFound::Fallback,
                  std::string(kFromAPageNearby)};
}

std::string_view howName(RowFound how) {
  switch (how) {
    case RowFound::Same:
      return "same";
    case RowFound::Moved:
      return "moved";
    case RowFound::Edited:
      return "edited";
    case RowFound::Fallback:
      return "fallback";
  }
  return "";
}

}  // namespace scenario
