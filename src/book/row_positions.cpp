#include "book/row_positions.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "book/page_moves.h"
#include "book/story_paths.h"
#include "scenario/book_fields.h"
#include "scenario/routes.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;
using scenario::Sheet;

// How many letters of a page's text stand for it in a message.
constexpr std::size_t kWordsShown = 16;
// How far below a row out of the count the count is looked for again, to tell inserted rows.
constexpr int kInsertedRowsSought = 50;

bool isBlank(const Param& p) {
  for (const BookField& field : kBookFields) {
    if (auto* number = std::get_if<int Param::*>(&field.member)) {
      if (p.**number != 0) return false;
    } else if (!(p.*std::get<std::string Param::*>(field.member)).empty()) {
      return false;
    }
  }
  return true;
}

// The same page, whatever its Index.
bool samePage(const Param& a, const Param& b) {
  for (const BookField& field : kBookFields) {
    if (auto* number = std::get_if<int Param::*>(&field.member)) {
      if (*number != &Param::Index && a.**number != b.**number) return false;
    } else if (a.*std::get<std::string Param::*>(field.member) !=
               b.*std::get<std::string Param::*>(field.member)) {
      return false;
    }
  }
  return true;
}

// The first words of a page's text, on one line; for a page without text the first word it holds.
std::string pageWords(const Param& p) {
  if (p.MainText.empty()) {
    for (const BookField& field : kBookFields) {
      const auto* text = std::get_if<std::string Param::*>(&field.member);
      if (text != nullptr && !(p.**text).empty())
        return "a page without text (" + std::string(field.name) + " " + p.**text + ")";
    }
    return "an empty page";
  }
  std::string words;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < p.MainText.size(); ++i) {
    const char c = p.MainText[i];
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++letters > kWordsShown) return "「" + words + "…」";
    words += c == '\n' || c == '\r' ? ' ' : c;
  }
  return "「" + words + "」";
}

std::string spreadsheetRow(int row) {
  return std::to_string(row + 2);
}

std::string rowsWord(int count) {
  return count == 1 ? "one row" : std::to_string(count) + " rows";
}

// Where the count parts from the positions, told at `row`, the first row out of the count, whose
// Index should be `expected`.
std::string partingMessage(const Sheet& rows, int row, int expected) {
  const auto index = [&rows](int r) { return rows.list[static_cast<std::size_t>(r)].Index; };
  const int size = static_cast<int>(rows.list.size());
  constexpr std::string_view kWayOut =
      ". Put the rows back as they were, or number the Index column anew where "
      "the move is meant";
  // Inserted rows: the Index the count expects comes a few rows late.
  for (int late = 1; late <= kInsertedRowsSought && row + late < size; ++late) {
    if (index(row + late) != expected) continue;
    const std::string inserted = late == 1 ? "spreadsheet row " + spreadsheetRow(row) + " is"
                                           : "spreadsheet rows " + spreadsheetRow(row) + " to " +
                                                 spreadsheetRow(row + late - 1) + " are";
    return inserted + " not counted between Index " + std::to_string(expected - 1) + " and " +
           std::to_string(expected) + " (spreadsheet rows " + spreadsheetRow(row - 1) + " and " +
           spreadsheetRow(row + late) + "): " + (late == 1 ? "an inserted row moves" : "inserted rows move") +
           " every page below down " + rowsWord(late) + std::string(kWayOut);
  }
  if (index(row) > expected) {
    const int deleted = index(row) - expected;
    const std::string missing =
        deleted == 1 ? "Index " + std::to_string(expected) + " is"
                     : "Index " + std::to_string(expected) + " to " + std::to_string(index(row) - 1) + " are";
    return missing + " missing between spreadsheet rows " + spreadsheetRow(row - 1) + " and " +
           spreadsheetRow(row) + ": " + (deleted == 1 ? "a deleted row moves" : "deleted rows move") +
           " every page below up " + rowsWord(deleted) + std::string(kWayOut);
  }
  return "spreadsheet row " + spreadsheetRow(row) + " holds Index " + std::to_string(index(row)) +
         ", where the count of the rows above gives " + std::to_string(expected) +
         ": a row above was deleted or inserted?" + std::string(kWayOut);
}

// The first row whose Index parts from the count, and the Index it should hold; none where the sheet
// keeps its count (or has none). Blank rows are told on the way.
std::optional<std::pair<int, int>> parting(ProblemList& problems, int sheet, const Sheet& rows) {
  const bool counted =
      std::any_of(rows.list.begin(), rows.list.end(), [](const Param& p) { return p.Index != 0; });
  if (!counted) return std::nullopt;
  std::optional<std::pair<int, int>> found;
  std::optional<int> offset;  // Index minus position, from the first row that holds anything
  for (int row = 0; row < static_cast<int>(rows.list.size()); ++row) {
    const Param& p = rows.list[static_cast<std::size_t>(row)];
    if (isBlank(p))
      problems.warning(sheet, row, "",
                       "a blank row: every cell is empty, yet it is a page of its own. A row the "
                       "spreadsheet left empty? Delete it, or give it its Index to keep it");
    if (!offset) {
      if (!isBlank(p)) offset = p.Index - row;
    } else if (!found && p.Index != row + *offset) {
      found.emplace(row, row + *offset);
    }
  }
  return found;
}

// Every chapter start and choice landing that the rows moved at `from` now holds another page than
// `built` has there.
void tellMovedPages(ProblemList& problems, const scenario::Entity_Sheet& book, int sheet, int from,
                    const Sheet& built) {
  const Sheet& rows = book.sheets[static_cast<std::size_t>(sheet)];
  const int size = static_cast<int>(rows.list.size());
  auto moved = [&](int row) {
    if (row < from || row >= size) return std::optional<std::string>();
    const Param& now = rows.list[static_cast<std::size_t>(row)];
    if (row >= static_cast<int>(built.list.size()))
      return std::optional<std::string>(" now holds " + pageWords(now) + "; book1.json ends above it");
    const Param& before = built.list[static_cast<std::size_t>(row)];
    if (samePage(now, before)) return std::optional<std::string>();
    return std::optional<std::string>(" now holds " + pageWords(now) + "; in book1.json it held " +
                                      pageWords(before));
  };

  std::set<int> told;
  for (const ChapterStart& start : chapterStarts(book)) {
    if (start.sheet != sheet || told.count(start.row) > 0) continue;
    if (const auto change = moved(start.row)) {
      told.insert(start.row);
      problems.error(sheet, start.row, "", start.label + *change);
    }
  }
  // A choice above the moved rows keeps its place; where it lands below them, another page is now.
  std::vector<int> heroines{sheet};
  if (sheet == 0)
    for (int heroine = 1; heroine < static_cast<int>(scenario::kRoutes.size()); ++heroine)
      if (scenario::isHeroineRoute(heroine)) heroines.push_back(heroine);
  std::set<std::pair<int, int>> landings;
  for (int row = 0; row < std::min(from, size); ++row)
    for (int heroine : heroines)
      for (const Move& move : panelMoves(rows, sheet, row, heroine))
        if (landings.emplace(row, move.to).second)
          if (const auto change = moved(move.to))
            problems.error(sheet, move.to, move.field,
                           move.what + " of the choice at row " + std::to_string(row) + " (spreadsheet row " +
                               spreadsheetRow(row) + ") lands on row " + std::to_string(move.to) + ", which" +
                               *change);
}

}  // namespace

void checkRowPositions(ProblemList& problems, const scenario::Entity_Sheet& book, int sheet,
                       const scenario::Sheet* built) {
  const Sheet& rows = book.sheets[static_cast<std::size_t>(sheet)];
  const std::optional<std::pair<int, int>> found = parting(problems, sheet, rows);
  if (!found) return;
  const auto [row, expected] = *found;
  problems.error(sheet, row, "Index", partingMessage(rows, row, expected));
  if (built != nullptr) tellMovedPages(problems, book, sheet, row, *built);
}

}  // namespace book
