/*
 * Compares two books sheet by sheet, by position, and prints the result. compareRows pairs old
 * rows with new ones in passes, from the surest match to the weakest: rows that stayed in order,
 * rows that moved, rows rewritten in place; what is left over was removed or added. followSaves
 * then asks the game's own row finder where a save made at each old row would open, independently
 * of that pairing. Row numbers are counted from 0 within their sheet, old and new numbers being
 * kept apart. diffText only formats what diffBooks has gathered.
 */
#include "book/book_diff.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <variant>

#include "book/problem_list.h"
#include "scenario/book_fields.h"
#include "scenario/row_fingerprint.h"

namespace book {
namespace {

using scenario::RowFound;
using scenario::Sheet;

// Names the fields whose values differ, in the order of kBookFields. Rows that differ in Index
// alone give an empty list and so count as unchanged.
std::vector<std::string> differingFields(const scenario::Param& a, const scenario::Param& b) {
  std::vector<std::string> fields;
  for (const scenario::BookField& field : scenario::kBookFields) {
    if (field.name == "Index") continue;
    // A field's member pointer may be to a number or to a string; the visit compares either by its
    // own type.
    const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
    if (!same) fields.emplace_back(field.name);
  }
  return fields;
}

std::vector<std::uint64_t> texts(const Sheet& sheet) {
  std::vector<std::uint64_t> hashes;
  for (int row = 0; row < static_cast<int>(sheet.list.size()); ++row)
    hashes.push_back(scenario::rowTextHash(sheet, row));
  return hashes;
}

// The longest run of rows in the same order in both, by their texts: the rows that stayed.
std::vector<std::pair<int, int>> commonRows(const std::vector<std::uint64_t>& a,
                                            const std::vector<std::uint64_t>& b) {
  const std::size_t n = a.size(), m = b.size();
  // longest[i][j] is the length of the longest common run of a from i on and b from j on. The
  // extra row and column of zeros stand for the ends, so the table is filled backwards. It takes
  // (n + 1) * (m + 1) numbers: two sheets of 1000 rows need about a million.
  std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      longest[i][j] =
          a[i] == b[j] ? longest[i + 1][j + 1] + 1 : std::max(longest[i + 1][j], longest[i][j + 1]);
  // Walks the table forwards to read off the pairs. For a = 1 2 3 and b = 2 3 4 it skips the 1,
  // then pairs 1 with 0 and 2 with 1. On a tie the old row is skipped first, so the same input
  // gives the same pairs.
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (a[i] == b[j]) {
      pairs.emplace_back(static_cast<int>(i++), static_cast<int>(j++));
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

// The order of the passes matters: each marks the rows it has paired in oldKept and newKept, and
// later passes leave those alone, so no row is told twice as changed, moved, added or removed.
void compareRows(const Sheet& before, const Sheet& after, SheetDiff& diff) {
  const auto oldTexts = texts(before), newTexts = texts(after);
  const auto common = commonRows(oldTexts, newTexts);
  std::vector<bool> oldKept(oldTexts.size()), newKept(newTexts.size());
  for (const auto& [o, n] : common) {
    oldKept[static_cast<std::size_t>(o)] = newKept[static_cast<std::size_t>(n)] = true;
    // The pair was matched by its text hash, so the other fields may still differ and are compared
    // here.
    auto fields =
        differingFields(before.list[static_cast<std::size_t>(o)], after.list[static_cast<std::size_t>(n)]);
    if (!fields.empty()) diff.changed.push_back({o, n, std::move(fields)});
  }
  // A text gone from one place and come back at another is a row moved.
  for (std::size_t o = 0; o < oldTexts.size(); ++o) {
    if (oldKept[o]) continue;
    for (std::size_t n = 0; n < newTexts.size(); ++n) {
      // Takes the first new row with this text that is still free, so repeated texts are paired
      // one to one; with two old copies and one new, the second old copy stays unpaired.
      if (newKept[n] || newTexts[n] != oldTexts[o]) continue;
      oldKept[o] = newKept[n] = true;
      diff.moved.push_back(
          {static_cast<int>(o), static_cast<int>(n), differingFields(before.list[o], after.list[n])});
      break;
    }
  }
  // Between two rows that stayed, an old row and a new one left over are one row rewritten.
  std::size_t o = 0, n = 0;
  // Past the last common pair this gives a pair at the ends of both sheets, so the rows after the
  // last one that stayed are handled like any other gap.
  const auto anchorAfter = [&](std::size_t k) {
    return k < common.size()
               ? common[k]
               : std::pair<int, int>{static_cast<int>(oldTexts.size()), static_cast<int>(newTexts.size())};
  };
  for (std::size_t k = 0; k <= common.size(); ++k) {
    const auto [oldEnd, newEnd] = anchorAfter(k);
    // Pairs the free rows of the gap in order until one side runs out. With old rows 4 and 5 and
    // new rows 4, 5 and 6 in the gap, 4 and 5 are rewritten and new row 6 is left as added.
    for (;;) {
      while (o < static_cast<std::size_t>(oldEnd) && oldKept[o]) ++o;
      while (n < static_cast<std::size_t>(newEnd) && newKept[n]) ++n;
      if (o >= static_cast<std::size_t>(oldEnd) || n >= static_cast<std::size_t>(newEnd)) break;
      diff.changed.push_back(
          {static_cast<int>(o), static_cast<int>(n), differingFields(before.list[o], after.list[n])});
      oldKept[o++] = newKept[n++] = true;
    }
    // Steps over the anchor pair itself, to the start of the next gap.
    o = static_cast<std::size_t>(oldEnd) + 1;
    n = static_cast<std::size_t>(newEnd) + 1;
  }
  for (std::size_t i = 0; i < oldKept.size(); ++i)
    if (!oldKept[i]) diff.removed.push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < newKept.size(); ++i)
    if (!newKept[i]) diff.added.push_back(static_cast<int>(i));
  // Changed rows come from two passes, the rows that stayed and the rewritten ones, so they are
  // put in the order of the new sheet.
  std::sort(diff.changed.begin(), diff.changed.end(),
            [](const RowPair& a, const RowPair& b) { return a.after < b.after; });
}

// Needs diff.sheet and diff.rowsBefore set beforehand. A sheet the old book lacks has rowsBefore
// 0, so no fingerprint is asked of it.
void followSaves(const scenario::Entity_Sheet& before, const scenario::Entity_Sheet& after, SheetDiff& diff) {
  for (int row = 0; row < diff.rowsBefore; ++row) {
    const auto found = scenario::findRow(after, scenario::fingerprintOf(before, diff.sheet, row));
    const int opensAt = found ? found->row : -1;
    const RowFound how = found ? found->how : RowFound::Fallback;
    if (how == RowFound::Same) continue;
    const std::string notice = found ? found->notice : "";
    // Moved by the same rows as the save above, or gone with it: one line for both.
    if (!diff.saves.empty()) {
      SaveFate& last = diff.saves.back();
      // If old row 10 opens at 12, row 11 joins its line only when it opens at 12 + (11 - 10) =
      // 13.
      const bool shifted = how == RowFound::Moved && last.opensAt + (row - last.first) == opensAt;
      const bool gone = opensAt < 0 && last.opensAt < 0;
      // Rows join only if they are neighbours and were found in the same way. A save found by
      // other means than a move gets a line to itself, because its place follows no shared shift.
      const bool alongside = last.last == row - 1 && last.how == how && (shifted || gone);
      if (alongside) {
        last.last = row;
        continue;
      }
    }
    diff.saves.push_back({row, row, opensAt, how, notice});
  }
}

// Shortens ascending row numbers to runs: 3, 4, 5, 9 gives "3-5, 9". The lists passed in are
// filled by rising index, which this relies on.
std::string rows(const std::vector<int>& list) {
  std::string text;
  for (std::size_t i = 0; i < list.size();) {
    std::size_t j = i;
    while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(list[i]);
    if (j > i) text += "-" + std::to_string(list[j]);
    i = j + 1;
  }
  return text;
}

std::string span(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

}  // namespace

std::vector<SheetDiff> diffBooks(const scenario::Entity_Sheet& before, const scenario::Entity_Sheet& after) {
  std::vector<SheetDiff> diffs;
  const std::size_t sheets = std::max(before.sheets.size(), after.sheets.size());
  // Stands in for a sheet that one book lacks, so that all rows of the other count as added or
  // removed.
  static const Sheet kNone;
  for (std::size_t s = 0; s < sheets; ++s) {
    const Sheet& old = s < before.sheets.size() ? before.sheets[s] : kNone;
    const Sheet& now = s < after.sheets.size() ? after.sheets[s] : kNone;
    SheetDiff diff;
    diff.sheet = static_cast<int>(s);
    diff.name = s < after.sheets.size() ? now.name : old.name;
    diff.rowsBefore = static_cast<int>(old.list.size());
    diff.rowsAfter = static_cast<int>(now.list.size());
    compareRows(old, now, diff);
    followSaves(before, after, diff);
    if (!diff.empty()) diffs.push_back(std::move(diff));
  }
  return diffs;
}

std::string diffText(const std::vector<SheetDiff>& diffs) {
  std::ostringstream out;
  if (diffs.empty()) out << "no changes\n";
  for (const SheetDiff& d : diffs) {
    out << d.sheet << " (" << (d.name.empty() ? routeLabel(d.sheet) : d.name) << "): " << d.rowsBefore
        << " rows, now " << d.rowsAfter << ": " << d.added.size() << " added, " << d.removed.size()
        << " removed, " << d.changed.size() << " changed, " << d.moved.size() << " moved\n";
    if (!d.added.empty()) out << "  added    rows " << rows(d.added) << '\n';
    if (!d.removed.empty()) out << "  removed  old rows " << rows(d.removed) << '\n';
    for (const RowPair& p : d.changed)
      out << "  changed  row " << p.after << " (was " << p.before << "): " << joined(p.fields) << '\n';
    for (const RowPair& p : d.moved)
      out << "  moved    row " << p.after << " (was " << p.before << ")"
          << (p.fields.empty() ? "" : ", changed: " + joined(p.fields)) << '\n';
    if (d.saves.empty()) continue;
    out << "  saves made at    open at    how\n";
    for (const SaveFate& f : d.saves) {
      std::string at = span(f.first, f.last);
      // The end is worked out from the length of the old span: saves 10-14 that open at 12 are
      // shown as "12-16".
      std::string opens = f.opensAt < 0 ? "nowhere" : span(f.opensAt, f.opensAt + (f.last - f.first));
      // The larger of the two lengths keeps resize from cutting a long span; it only pads short
      // ones to the column.
      at.resize(std::max<std::size_t>(at.size(), 16), ' ');
      opens.resize(std::max<std::size_t>(opens.size(), 10), ' ');
      out << "    " << at << ' ' << opens << ' ' << scenario::howName(f.how)
          << (f.notice.empty() ? "" : ": " + f.notice) << '\n';
    }
  }
  return out.str();
}

}  // namespace book
