#include "book/sheet_reader.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

#include "book/import_problems.h"
#include "book/sheet_encoding.h"
#include "book/spreadsheet_errors.h"
#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/word_table.h"
#include "scenario/book_fields.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;
using scenario::Sheet;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How much of a file its encoding is told from: enough for a detector, little beside the rows.
constexpr std::size_t kEncodingSample = std::size_t{1} << 16;
constexpr std::array<std::string_view, 5> kWorkbookExtensions = {".ods", ".xlsx", ".xls", ".fods", ".xlsm"};

struct Cell {
  std::string text;
  int line;  // where the cell begins; a quoted cell may span lines
};

struct Record {
  std::vector<Cell> cells;
  int line = 1;
  int row = 0;  // the spreadsheet's row number: records from 1, blank lines included
};

// Cells keep their spaces: a line of narration may start with one on purpose.
int noSpaces(unsigned char) {
  return 0;
}

bool isBlank(const Record& record) {
  return std::all_of(record.cells.begin(), record.cells.end(), [](const Cell& c) { return c.text.empty(); });
}

// A cell written on Windows (or checked out with autocrlf) breaks its lines with CR LF, an old Mac
// export with CR; the game breaks on LF alone and would draw the CR as a box.
void breakLinesWithLf(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  text = std::move(out);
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

std::string plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The workbook a sheet file was exported from, when it lies beside it under the same name ("1_MTR.ods"
// for "book/1_MTR.csv"), as the author would name it.
std::string workbookBeside(const std::string& fileName) {
  std::error_code error;
  for (std::string_view extension : kWorkbookExtensions) {
    std::filesystem::path workbook = fileName;
    workbook.replace_extension(extension);
    if (std::filesystem::is_regular_file(workbook, error)) return workbook.filename().string();
  }
  return "";
}

}  // namespace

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
  int recordsEnded = 0;
  // True between records, including across blank lines, until the first byte of the next record
  // arrives.
  bool atRecordStart = true;
  bool atCellStart = true;
  int cellLine = 1;

  std::optional<std::vector<const BookField*>> columns;
  Sheet sheet;
  // Blank rows not yet known to lie between rows: they become rows when a row that holds something
  // follows them.
  int blankRows = 0;
  int firstBlankRow = 0;
  std::vector<std::string> notes;
  // Every problem of a row that the reader can read past; where the first text that is not UTF-8
  // begins, after which no more rows are read; and the file's first bytes (with that text, where it
  // lies beyond them), which tell its encoding.
  ImportProblems problems;
  struct Place {
    int line = 0;
    int row = 0;
    std::string column;
  };
  std::optional<Place> notUtf8;
  std::string sample;

  // "column "Kyara1"" where the header names it, "column 20" elsewhere.
  std::string columnLabel(std::size_t i) const {
    if (columns && i < columns->size()) return "column \"" + std::string((*columns)[i]->name) + "\"";
    return "column " + std::to_string(i + 1);
  }

  void problem(int atLine, int row, const std::string& column, const std::string& message) {
    std::string place = fileName + ":" + std::to_string(atLine) + ": spreadsheet row " + std::to_string(row);
    if (!columns) place += " (the header)";
    if (!column.empty()) place += ", " + column;
    problems.add(place + ": " + message);
  }

  // A problem past which the file cannot be read: thrown with those found before it.
  [[noreturn]] void fail(int atLine, int row, const std::string& column, const std::string& message) {
    problem(atLine, row, column, message);
    throw ImportError(problems);
  }

  [[noreturn]] void failParse(int atLine) {
    const int row = recordsEnded + 1;
    // A file that is not comma-separated fails on its first quote; say what it is instead.
    if (!columns)
      if (std::optional<std::string> advice = separatorAdvice(pendingLine, delimiter))
        fail(atLine, row, "", *advice);
    const std::string what = csv_strerror(csv_error(&parser));
    fail(atLine, row, columnLabel(current.cells.size()),
         "malformed " + std::string(delimiter == '\t' ? "TSV" : "CSV") + " (" + what +
             "): a quote may only open a cell, and a quoted cell must end with a quote before the next " +
             (delimiter == '\t' ? "tab" : "comma"));
  }

  void readHeader(const Record& header) {
    std::vector<const BookField*> found;
    std::map<std::string_view, std::size_t> seen;
    // A spreadsheet's used range may reach past the last named column.
    std::size_t count = header.cells.size();
    while (count > 0 && header.cells[count - 1].text.empty()) --count;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& name = header.cells[i].text;
      const std::string column = columnLabel(i);
      if (name.empty()) fail(header.line, header.row, column, "the column has no name");
      const BookField* field = fieldNamed(name);
      if (field == nullptr) {
        if (std::optional<std::string> advice = separatorAdvice(name, delimiter))
          fail(header.line, header.row, "", *advice);
        std::string hint = platform::nearestWord(name, fieldNames());
        fail(header.line, header.row, column,
             "unknown column \"" + name + "\"" + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
      }
      if (auto [at, fresh] = seen.emplace(field->name, i + 1); !fresh)
        fail(header.line, header.row, column,
             "column \"" + name + "\" appears twice (columns " + std::to_string(at->second) + " and " +
                 std::to_string(i + 1) + ")");
      found.push_back(field);
    }
    columns = std::move(found);
  }

  int readInteger(const Cell& cell, const Record& record, std::size_t column) {
    if (cell.text.empty()) return 0;
    int value = 0;
    const char* first = cell.text.data();
    const char* last = first + cell.text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last) return value;
    if (isSpreadsheetError(cell.text))
      problem(cell.line, record.row, columnLabel(column), spreadsheetErrorMessage(cell.text));
    else if (error == std::errc::result_out_of_range)
      problem(cell.line, record.row, columnLabel(column),
              "expected a 32-bit integer, got \"" + cell.text + "\"");
    else
      problem(cell.line, record.row, columnLabel(column), "expected an integer, got \"" + cell.text + "\"");
    return 0;
  }

  Param readRow(Record& record) {
    Param row;
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
      Cell& cell = record.cells[i];
      if (i >= columns->size()) {
        if (cell.text.empty()) continue;
        problem(cell.line, record.row, columnLabel(i),
                "the cell lies beyond the last column of the header (" +
                    plural(static_cast<int>(columns->size()), "column") + ")");
        continue;
      }
      const BookField& field = *(*columns)[i];
      if (auto* number = std::get_if<int Param::*>(&field.member))
        row.** number = readInteger(cell, record, i);
      else
        row.*std::get<std::string Param::*>(field.member) = std::move(cell.text);
    }
    return row;
  }

  void take(Record& record) {
    if (notUtf8) return;
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
      Cell& cell = record.cells[i];
      // The encoding is told at the end, from more of the file than this cell.
      if (!isSheetText(cell.text)) {
        notUtf8 = Place{cell.line, record.row, columnLabel(i)};
        if (sample.find(cell.text) == std::string::npos) sample += cell.text;
        return;
      }
      breakLinesWithLf(cell.text);
    }
    if (!columns) {
      if (!isBlank(record)) readHeader(record);
      return;
    }
    if (isBlank(record)) {
      if (blankRows++ == 0) firstBlankRow = record.row;
      return;
    }
    sheet.list.resize(sheet.list.size() + static_cast<std::size_t>(blankRows));
    blankRows = 0;
    sheet.list.push_back(readRow(record));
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
  s.current.row = ++s.recordsEnded;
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
  State& s = *state_;
  if (s.sample.size() < kEncodingSample)
    s.sample += bytes.substr(0, std::min(bytes.size(), kEncodingSample - s.sample.size()));
  while (!bytes.empty() && !s.notUtf8) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      s.pendingLine += bytes;
      return;
    }
    s.pendingLine += bytes.substr(0, end + 1);
    bytes.remove_prefix(end + 1);
    readLine();
  }
}

// A line at a time, its bytes to the parser one by one, so that every cell knows the line it starts on.
void SheetReader::readLine() {
  State& s = *state_;
  std::string_view text = s.pendingLine;
  if (s.firstLine) {
    if (text.starts_with(kByteOrderMark))
      text.remove_prefix(kByteOrderMark.size());
    else if (!isSheetText(text) && looksLikeUtf16(text))
      s.fail(s.line, 1, "", encodingAdvice(text));  // its NUL bytes would parse as letters
  }
  s.firstLine = false;
  // The parser skips an empty line; a spreadsheet shows it as a row.
  if (s.atRecordStart && (text == "\n" || text == "\r\n")) {
    s.ended.push_back(Record{{}, s.line, ++s.recordsEnded});
    takeRecords();
    ++s.line;
    s.pendingLine.clear();
    return;
  }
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
    if (csv_parse(&s.parser, &c, 1, onCell, onRecordEnd, &s) != 1) s.failParse(s.line);
    if (!s.ended.empty()) takeRecords();
    if (s.notUtf8) break;
    if (c == '\n') ++s.line;
  }
  s.pendingLine.clear();
}

void SheetReader::takeRecords() {
  State& s = *state_;
  for (Record& record : s.ended) s.take(record);
  s.ended.clear();
}

scenario::Sheet SheetReader::finish() {
  State& s = *state_;
  if (!s.pendingLine.empty() && !s.notUtf8) readLine();
  if (!s.notUtf8 && csv_fini(&s.parser, onCell, onRecordEnd, &s) != 0) s.failParse(s.cellLine);
  takeRecords();
  if (const std::optional<State::Place> at = s.notUtf8)
    s.fail(at->line, at->row, at->column, encodingAdvice(s.sample, workbookBeside(s.fileName)));
  if (!s.columns) s.fail(1, 1, "", "no header row: the first row must name the columns");
  if (s.blankRows > 0) {
    const int last = s.firstBlankRow + s.blankRows - 1;
    s.notes.push_back(s.fileName + ": dropped " + plural(s.blankRows, "empty row") + " after the last row (" +
                      (s.blankRows == 1 ? "spreadsheet row " + std::to_string(last)
                                        : "spreadsheet rows " + std::to_string(s.firstBlankRow) + " to " +
                                              std::to_string(last)) +
                      ")");
    s.blankRows = 0;
  }
  s.problems.raiseIfAny();
  return std::move(s.sheet);
}

const std::vector<std::string>& SheetReader::notes() const {
  return state_->notes;
}

}  // namespace book
