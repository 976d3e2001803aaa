/*
 * Parses delimited text incrementally into a sheet, with errors that point at the line where a
 * cell or record began. feed collects bytes into whole lines, readLine passes them to libcsv one
 * at a time, and the C callbacks store cells and finished records in the shared State. takeRecords
 * then runs outside the parser, taking the first record as the header and turning later ones into
 * rows. The constructor must have set up the parser before any bytes arrive, and finish must come
 * last, since it flushes the final record and moves the sheet out.
 */
#include "book/sheet_reader.h"

#include <csv.h>

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/utf.h"
#include "platform/word_table.h"
#include "scenario/book_fields.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;
using scenario::Sheet;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Cell {
  std::string text;
  int line;  // where the cell begins; a quoted cell may span lines
};

struct Record {
  std::vector<Cell> cells;
  int line = 1;
};

// Cells keep their spaces: a line of narration may start with one on purpose.
int noSpaces(unsigned char) {
  return 0;
}

[[noreturn]] void fail(const std::string& fileName, int line, const std::string& message) {
  throw platform::ContentError(fileName + ":" + std::to_string(line) + ": " + message);
}

std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  for (const BookField& field : kBookFields) names.emplace_back(field.name);
  return names;
}

// The pointer leads into the kBookFields table itself, so it can be kept for the whole read; null
// means the name is unknown.
const BookField* fieldNamed(std::string_view name) {
  const std::optional<std::size_t> i = platform::indexOf(kBookFields, name, &BookField::name);
  return i ? &kBookFields[*i] : nullptr;
}

// Entry i of the result is the field for column i of the file, which is how readRow pairs cells
// with fields. An empty header cell is an error, even one made by a trailing delimiter.
std::vector<const BookField*> readHeader(const Record& header, const std::string& fileName) {
  std::vector<const BookField*> columns;
  std::map<std::string_view, std::size_t> seen;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = header.cells[i].text;
    const std::string column = "column " + std::to_string(i + 1);
    if (name.empty()) fail(fileName, header.line, column + " has no name");
    const BookField* field = fieldNamed(name);
    if (field == nullptr) {
      std::string hint = platform::nearestWord(name, fieldNames());
      fail(fileName, header.line,
           "unknown column \"" + name + "\" (" + column +
               (hint.empty() ? "" : "; did you mean \"" + hint + "\"?") + ")");
    }
    // Columns are stored counting from 1, as the messages show them.
    if (auto [at, fresh] = seen.emplace(field->name, i + 1); !fresh)
      fail(fileName, header.line,
           "column \"" + name + "\" appears twice (columns " + std::to_string(at->second) + " and " +
               std::to_string(i + 1) + ")");
    columns.push_back(field);
  }
  return columns;
}

int readInteger(const Cell& cell, std::string_view column, const std::string& fileName) {
  // An empty cell means 0, the form in which sheetCsv leaves out zeros.
  if (cell.text.empty()) return 0;
  int value = 0;
  const char* first = cell.text.data();
  const char* last = first + cell.text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range)
    fail(fileName, cell.line,
         "column \"" + std::string(column) + "\": expected a 32-bit integer, got \"" + cell.text + "\"");
  // The number must fill the whole cell: "12a" stops before the "a", and " 12" or "+12" does not
  // parse at all.
  if (error != std::errc() || end != last)
    fail(fileName, cell.line,
         "column \"" + std::string(column) + "\": expected an integer, got \"" + cell.text + "\"");
  return value;
}

// A row shorter than the header leaves the remaining fields at their defaults. Empty cells past
// the header are ignored, but text there is an error, since it belongs to no field. String cells
// are moved out, so the record is used up.
Param readRow(Record& record, const std::vector<const BookField*>& columns, const std::string& fileName) {
  Param row;
  for (std::size_t i = 0; i < record.cells.size(); ++i) {
    Cell& cell = record.cells[i];
    if (i >= columns.size()) {
      if (cell.text.empty()) continue;
      fail(fileName, cell.line,
           "cell " + std::to_string(i + 1) + " lies beyond the last column of the header (" +
               std::to_string(columns.size()) + " columns)");
    }
    const BookField& field = *columns[i];
    if (auto* number = std::get_if<int Param::*>(&field.member))
      row.** number = readInteger(cell, field.name, fileName);
    else
      row.*std::get<std::string Param::*>(field.member) = std::move(cell.text);
  }
  return row;
}

}  // namespace

// The callbacks receive this struct as their context pointer, so it is the one place where the
// parser side and the C++ side meet.
struct SheetReader::State {
  std::string fileName;
  char delimiter;
  csv_parser parser{};
  bool parserReady = false;

  std::string pendingLine;  // the bytes of the line not yet ended
  bool firstLine = true;
  int line = 1;

  // What the parser's callbacks fill in: the record being read, and those that ended on the last byte.
  Record current;
  std::vector<Record> ended;
  // True between records, including across blank lines, until the first byte of the next record
  // arrives.
  bool atRecordStart = true;
  bool atCellStart = true;
  int cellLine = 1;

  std::optional<std::vector<const BookField*>> columns;
  Sheet sheet;

  [[noreturn]] void failParse(int at) {
    std::string what = csv_strerror(csv_error(&parser));
    fail(fileName, at,
         "malformed " + std::string(delimiter == '\t' ? "TSV" : "CSV") + " (" + what +
             "): a quote may only open a cell, and a quoted cell must end with a quote before the next " +
             (delimiter == '\t' ? "tab" : "comma"));
  }
};

namespace {

// The callbacks only gather: they run inside the C parser, which no exception may cross.
void onCell(void* data, std::size_t length, void* context) {
  auto& s = *static_cast<SheetReader::State*>(context);
  std::string text = data != nullptr ? std::string(static_cast<const char*>(data), length) : std::string();
  s.current.cells.push_back({std::move(text), s.cellLine});
  s.atCellStart = true;
}

void onRecordEnd(int, void* context) {
  auto& s = *static_cast<SheetReader::State*>(context);
  // The record is set aside rather than converted, because readHeader and readRow throw on bad
  // content.
  s.ended.push_back(std::move(s.current));
  s.current = Record{};
  s.atRecordStart = true;
  s.atCellStart = true;
}

}  // namespace

SheetReader::SheetReader(std::string fileName, char delimiter) : state_(std::make_unique<State>()) {
  state_->fileName = std::move(fileName);
  state_->delimiter = delimiter;
  // The strict flags turn a misplaced quote, or a quoted cell still open at the end of the text,
  // into a parse error instead of a guess.
  if (csv_init(&state_->parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
    throw platform::ContentError(state_->fileName + ": out of memory");
  state_->parserReady = true;
  // Delimiter and space function must be set after csv_init, which resets both. Without noSpaces,
  // libcsv would trim blanks around unquoted cells.
  csv_set_delim(&state_->parser, static_cast<unsigned char>(delimiter));
  csv_set_space_func(&state_->parser, noSpaces);
}

SheetReader::~SheetReader() {
  if (state_->parserReady) csv_free(&state_->parser);
}

void SheetReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      state_->pendingLine += bytes;
      return;
    }
    // The newline stays on the line: the parser needs it to end a record and readLine needs it to
    // count. Feeding "a,b\nc" parses "a,b\n" and leaves "c" pending.
    state_->pendingLine += bytes.substr(0, end + 1);
    bytes.remove_prefix(end + 1);
    readLine();
  }
}

// A line at a time: its UTF-8 is checked first (a newline is never part of a multi-byte sequence),
// then its bytes go to the parser one by one, so that every cell knows the line it starts on.
void SheetReader::readLine() {
  State& s = *state_;
  std::string_view text = s.pendingLine;
  // Left in place, the mark would become part of the first column's name and make it unknown.
  if (s.firstLine && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  s.firstLine = false;
  std::string_view letters = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  if (!platform::utf8ToUtf16(letters)) fail(s.fileName, s.line, "the text is not valid UTF-8");
  for (char c : text) {
    if (s.atRecordStart) {
      if (c != '\r' && c != '\n') {
        s.current.line = s.line;
        s.cellLine = s.line;
        s.atRecordStart = false;
        s.atCellStart = false;
      }
    } else if (s.atCellStart) {
      s.cellLine = s.line;
      s.atCellStart = false;
    }
    // csv_parse returns how many bytes it consumed; anything but 1 means it stopped on an error.
    if (csv_parse(&s.parser, &c, 1, onCell, onRecordEnd, &s) != 1) s.failParse(s.line);
    if (!s.ended.empty()) takeRecords();
    // Counted after parsing, so a newline belongs to the line it ends. Newlines inside quoted
    // cells count as well.
    if (c == '\n') ++s.line;
  }
  s.pendingLine.clear();
}

void SheetReader::takeRecords() {
  State& s = *state_;
  for (Record& record : s.ended) {
    if (!s.columns)
      s.columns = readHeader(record, s.fileName);
    else
      s.sheet.list.push_back(readRow(record, *s.columns, s.fileName));
  }
  s.ended.clear();
}

scenario::Sheet SheetReader::finish() {
  State& s = *state_;
  // A last line without a newline is still pending here, and csv_fini then ends its record through
  // the same callbacks.
  if (!s.pendingLine.empty()) readLine();
  // An unclosed quote swallows the rest of the text, so the error names the line where that record
  // began, not the end of the file.
  if (csv_fini(&s.parser, onCell, onRecordEnd, &s) != 0) s.failParse(s.current.line);
  takeRecords();
  // Reached for an empty text or one of blank lines alone.
  if (!s.columns) fail(s.fileName, 1, "no header row: the first row must name the columns");
  return std::move(s.sheet);
}

}  // namespace book
