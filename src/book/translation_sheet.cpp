/*
 * Converts translation lines to CSV text and back. Writing puts the cells out in the fixed column
 * order, while reading strips the byte-order mark, refuses text in the wrong encoding, splits the
 * rest into records and then finds each column by its name in the header record. Each record keeps
 * the line it began on, so that errors can point there. The speaker lookup stands apart from both
 * and works on the text alone.
 */
#include "book/translation_sheet.h"

#include <charconv>
#include <optional>

#include "book/sheet_encoding.h"
#include "platform/content_error.h"
#include "platform/utf.h"

namespace book {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Longer than any name the book's speakers have; a longer run before 「 is narration.
constexpr std::size_t kLongestSpeaker = 12;

// Quotes only where a reader could mistake the cell's content for structure, doubling inner
// quotes: a"b is written as "a""b".
void appendCell(std::string& out, std::string_view cell) {
  if (cell.find_first_of(",\";\r\n\t") == std::string_view::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

struct Record {
  std::vector<std::string> cells;
  int line = 1;
};

// RFC 4180, as lenient as spreadsheets are in what they write: CR LF, LF or CR end a record, and a
// line break inside a quoted cell becomes LF.
std::vector<Record> records(std::string_view text, const std::string& fileName) {
  std::vector<Record> out;
  Record current;
  std::string cell;
  int line = 1;
  // `any` is true from a record's first character to its end, so a final line break starts no
  // extra record and a last line without one is still kept.
  bool quoted = false, inQuotes = false, any = false;
  auto endCell = [&] {
    current.cells.push_back(std::move(cell));
    cell.clear();
    quoted = false;
  };
  auto endRecord = [&] {
    endCell();
    bool blank = true;
    for (const std::string& c : current.cells) blank = blank && c.empty();
    // Records whose cells are all empty, such as a row of bare commas, are dropped; their lines
    // still count towards the numbers in messages.
    if (!blank) out.push_back(std::move(current));
    current = Record{};
    any = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!any) {
      current.line = line;
      any = true;
    }
    if (inQuotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else if (c == '\r' || c == '\n') {
        // CR LF is one break; taken as two it would put two LFs in the cell and put every later
        // line number off.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        cell += '\n';
        ++line;
      } else {
        cell += c;
      }
    } else if (c == '"' && cell.empty() && !quoted) {
      // A quote opens a quoted cell only at the cell's start; further in, as in 5" wide, it is an
      // ordinary character.
      inQuotes = quoted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      ++line;
    } else {
      cell += c;
    }
  }
  // An unclosed quote swallows everything up to the end of the text, so the line where its record
  // began is the useful one to name.
  if (inQuotes)
    throw platform::ContentError(fileName + ":" + std::to_string(current.line) +
                                 ": a quoted cell is never closed (a \" is missing)");
  if (any) endRecord();
  return out;
}

}  // namespace

std::string translationCsv(const std::vector<TranslationLine>& lines) {
  std::string out;
  for (std::size_t i = 0; i < kTranslationColumns.size(); ++i) {
    if (i > 0) out += ',';
    out += kTranslationColumns[i];
  }
  out += "\r\n";
  for (const TranslationLine& l : lines) {
    const std::string row = std::to_string(l.row);
    // The order here must follow kTranslationColumns; only the count is tied to it. The cells are
    // views, which is why the row number needs a named string that outlives them.
    const std::array<std::string_view, kTranslationColumns.size()> cells = {
        l.fingerprint, l.sheet,   row,           l.field,         l.speaker,
        l.source,      l.context, l.translation, l.translatedFrom};
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += ',';
      appendCell(out, cells[i]);
    }
    out += "\r\n";
  }
  return out;
}

std::vector<TranslationLine> readTranslationSheet(std::string_view text, const std::string& fileName) {
  // Left in place, the mark would become part of the first column's name, and "fingerprint" would
  // not be found.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (!isSheetText(text)) throw platform::ContentError(fileName + ":1: " + encodingAdvice(text));
  std::vector<Record> all = records(text, fileName);
  if (all.empty())
    throw platform::ContentError(fileName + ":1: no header line (" + std::string(kTranslationColumns[0]) +
                                 ",…)");
  const Record& header = all.front();
  // Names must match exactly, and the first of two equal columns wins.
  auto columnOf = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t c = 0; c < header.cells.size(); ++c)
      if (header.cells[c] == name) return c;
    return std::nullopt;
  };
  // The informational columns may go; these find the row and carry the translation.
  for (std::string_view needed : {"fingerprint", "field", "source", "translation"})
    if (!columnOf(needed))
      throw platform::ContentError(fileName + ":" + std::to_string(header.line) + ": no column \"" +
                                   std::string(needed) + "\" in the header line");
  std::vector<TranslationLine> lines;
  for (std::size_t r = 1; r < all.size(); ++r) {
    const Record& record = all[r];
    // A column the file lacks, or a record shorter than the header, reads as an empty cell.
    auto cell = [&](std::string_view name) -> std::string {
      const std::optional<std::size_t> at = columnOf(name);
      return at && *at < record.cells.size() ? record.cells[*at] : std::string();
    };
    TranslationLine& l = lines.emplace_back();
    l.line = record.line;
    l.fingerprint = cell("fingerprint");
    l.sheet = cell("sheet");
    const std::string row = cell("row");
    // An empty cell leaves the row at 0. Otherwise the number must fill the whole cell: "12" is
    // read, "12a" and " 12" are refused.
    if (!row.empty()) {
      const auto [end, error] = std::from_chars(row.data(), row.data() + row.size(), l.row);
      if (error != std::errc() || end != row.data() + row.size())
        throw platform::ContentError(fileName + ":" + std::to_string(record.line) + ": row \"" + row +
                                     "\" is no spreadsheet row number");
    }
    l.field = cell("field");
    l.speaker = cell("speaker");
    l.source = cell("source");
    l.context = cell("context");
    l.translation = cell("translation");
    l.translatedFrom = cell("translated_from");
  }
  return lines;
}

std::string speakerOf(std::string_view text) {
  const std::size_t open = text.find("「");
  if (open == std::string_view::npos || open == 0) return "";
  const std::string_view name = text.substr(0, open);
  // The length limit counts UTF-16 units, not bytes: まつり is 3 units but 9 bytes. Text that does
  // not convert has no speaker.
  const std::optional<std::u16string> wide = platform::utf8ToUtf16(name);
  if (!wide || wide->size() > kLongestSpeaker) return "";
  for (char16_t c : *wide)
    if (c == u'。' || c == u'、' || c == u' ' || c == u'　' || c == u'\n' || c == u'」') return "";
  return std::string(name);
}

}  // namespace book
