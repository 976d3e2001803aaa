#include "book/sheet_files.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/utf.h"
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
  int line;
};

// What the libcsv callbacks fill in while the text is fed to the parser.
struct Records {
  std::vector<Record> records;
  Record current;
  int line = 1;
  bool atRecordStart = true;
  bool atCellStart = true;
  int cellLine = 1;
};

void onCell(void* data, std::size_t length, void* context) {
  auto& r = *static_cast<Records*>(context);
  std::string text = data != nullptr ? std::string(static_cast<const char*>(data), length) : std::string();
  r.current.cells.push_back({std::move(text), r.cellLine});
  r.atCellStart = true;
}

void onRecordEnd(int, void* context) {
  auto& r = *static_cast<Records*>(context);
  r.records.push_back(std::move(r.current));
  r.current = Record{};
  r.atRecordStart = true;
  r.atCellStart = true;
}

// Cells keep their spaces: a line of narration may start with one on purpose.
int noSpaces(unsigned char) {
  return 0;
}

[[noreturn]] void fail(const std::string& fileName, int line, const std::string& message) {
  throw platform::ContentError(fileName + ":" + std::to_string(line) + ": " + message);
}

void requireUtf8(std::string_view text, const std::string& fileName) {
  int line = 1;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    // A newline is never part of a multi-byte sequence, so each line can be tested on its own.
    if (!platform::utf8ToUtf16(text.substr(begin, end - begin)))
      fail(fileName, line, "the text is not valid UTF-8");
    begin = end + 1;
    ++line;
  }
}

// The parser is fed one byte at a time so that every cell knows the line it starts on.
std::vector<Record> parseRecords(std::string_view text, const std::string& fileName, char delimiter) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
    throw platform::ContentError(fileName + ": out of memory");
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  csv_set_space_func(&parser, noSpaces);
  Records r;
  auto failParse = [&](int line) {
    std::string what = csv_strerror(csv_error(&parser));
    csv_free(&parser);
    fail(fileName, line,
         "malformed " + std::string(delimiter == '\t' ? "TSV" : "CSV") + " (" + what +
             "): a quote may only open a cell, and a quoted cell must end with a quote before the next " +
             (delimiter == '\t' ? "tab" : "comma"));
  };
  for (char c : text) {
    if (r.atRecordStart) {
      if (c != '\r' && c != '\n') {
        r.current.line = r.line;
        r.cellLine = r.line;
        r.atRecordStart = false;
        r.atCellStart = false;
      }
    } else if (r.atCellStart) {
      r.cellLine = r.line;
      r.atCellStart = false;
    }
    if (csv_parse(&parser, &c, 1, onCell, onRecordEnd, &r) != 1) failParse(r.line);
    if (c == '\n') ++r.line;
  }
  if (csv_fini(&parser, onCell, onRecordEnd, &r) != 0) failParse(r.current.line);
  csv_free(&parser);
  return std::move(r.records);
}

std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  for (const BookField& field : kBookFields) names.emplace_back(field.name);
  return names;
}

const BookField* fieldNamed(std::string_view name) {
  for (const BookField& field : kBookFields)
    if (field.name == name) return &field;
  return nullptr;
}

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
    if (auto [at, fresh] = seen.emplace(field->name, i + 1); !fresh)
      fail(fileName, header.line,
           "column \"" + name + "\" appears twice (columns " + std::to_string(at->second) + " and " +
               std::to_string(i + 1) + ")");
    columns.push_back(field);
  }
  return columns;
}

int readInteger(const Cell& cell, std::string_view column, const std::string& fileName) {
  if (cell.text.empty()) return 0;
  int value = 0;
  const char* first = cell.text.data();
  const char* last = first + cell.text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range)
    fail(fileName, cell.line,
         "column \"" + std::string(column) + "\": expected a 32-bit integer, got \"" + cell.text + "\"");
  if (error != std::errc() || end != last)
    fail(fileName, cell.line,
         "column \"" + std::string(column) + "\": expected an integer, got \"" + cell.text + "\"");
  return value;
}

Param readRow(const Record& record, const std::vector<const BookField*>& columns,
              const std::string& fileName) {
  Param row;
  for (std::size_t i = 0; i < record.cells.size(); ++i) {
    const Cell& cell = record.cells[i];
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
      row.*std::get<std::string Param::*>(field.member) = cell.text;
  }
  return row;
}

bool isSheetFile(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string name = file.filename().string();
  return !name.starts_with('.') && (ext == ".csv" || ext == ".tsv");
}

// The leading number of a file name, if it has one.
std::optional<int> sheetNumberOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int number = 0;
  auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  if (error != std::errc() || end == stem.data() || stem[0] == '-') return std::nullopt;
  return number;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw platform::ContentError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool needsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendCell(std::string& out, std::string_view text) {
  if (!needsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

Sheet parseSheet(std::string_view text, const std::string& fileName, char delimiter) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  requireUtf8(text, fileName);
  std::vector<Record> records = parseRecords(text, fileName, delimiter);
  if (records.empty()) fail(fileName, 1, "no header row: the first row must name the columns");
  std::vector<const BookField*> columns = readHeader(records.front(), fileName);
  Sheet sheet;
  sheet.list.reserve(records.size() - 1);
  for (std::size_t i = 1; i < records.size(); ++i)
    sheet.list.push_back(readRow(records[i], columns, fileName));
  return sheet;
}

Sheet readSheetFile(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  Sheet sheet = parseSheet(readFile(file), file.string(), ext == ".tsv" ? '\t' : ',');
  sheet.name = sheetNameOf(file);
  return sheet;
}

std::vector<std::filesystem::path> sheetFiles(const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error))
    throw platform::ContentError(dir.string() + ": not a folder of sheet files");
  std::map<int, std::filesystem::path> numbered;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || !isSheetFile(entry.path())) continue;
    const std::optional<int> number = sheetNumberOf(entry.path());
    if (!number)
      throw platform::ContentError(entry.path().string() +
                                   ": the file name must start with its sheet number, as in 3_MEK.csv");
    if (auto [at, fresh] = numbered.emplace(*number, entry.path()); !fresh)
      throw platform::ContentError(dir.string() + ": two files for sheet " + std::to_string(*number) + ": " +
                                   at->second.filename().string() + " and " +
                                   entry.path().filename().string());
  }
  if (numbered.empty()) throw platform::ContentError(dir.string() + ": holds no .csv or .tsv sheet files");
  std::vector<std::filesystem::path> files;
  for (const auto& [number, file] : numbered) {
    // Sheets are found by position, so a missing number would move every later route.
    if (number != static_cast<int>(files.size()))
      throw platform::ContentError(file.string() + ": sheet " + std::to_string(files.size()) +
                                   " is missing; the files must be numbered 0, 1, 2 … without gaps");
    files.push_back(file);
  }
  return files;
}

scenario::Entity_Sheet importBook(const std::filesystem::path& dir) {
  scenario::Entity_Sheet book;
  for (const auto& file : sheetFiles(dir)) book.sheets.push_back(readSheetFile(file));
  return book;
}

std::string sheetNameOf(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  std::size_t digits = 0;
  while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits]))) ++digits;
  if (digits > 0 && digits < stem.size() &&
      (stem[digits] == '_' || stem[digits] == '-' || stem[digits] == ' '))
    ++digits;
  return stem.substr(digits);
}

std::string sheetFileName(int number, const Sheet& sheet) {
  return std::to_string(number) + (sheet.name.empty() ? "" : "_" + sheet.name) + ".csv";
}

std::string sheetCsv(const Sheet& sheet) {
  std::string out;
  for (std::size_t i = 0; i < kBookFields.size(); ++i) {
    if (i > 0) out += ',';
    appendCell(out, kBookFields[i].name);
  }
  out += "\r\n";
  for (const Param& row : sheet.list) {
    for (std::size_t i = 0; i < kBookFields.size(); ++i) {
      const BookField& field = kBookFields[i];
      if (i > 0) out += ',';
      if (auto* number = std::get_if<int Param::*>(&field.member)) {
        if (row.**number != 0 || &field == &kBookFields.front()) out += std::to_string(row.**number);
      } else {
        appendCell(out, row.*std::get<std::string Param::*>(field.member));
      }
    }
    out += "\r\n";
  }
  return out;
}

std::vector<std::filesystem::path> exportBook(const scenario::Entity_Sheet& book,
                                              const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const Sheet& sheet = book.sheets[i];
    auto refuse = [&](const std::string& why) {
      throw platform::ContentError("sheet " + std::to_string(i) + ": the name \"" +
                                   platform::escapeControlCharacters(sheet.name) + "\" " + why);
    };
    // The system ends a file name at a NUL, so the file would lose its extension and not come back in.
    constexpr std::string_view kNotInFileNames("/\\\0", 3);
    if (sheet.name.find_first_of(kNotInFileNames) != std::string::npos || sheet.name == "." ||
        sheet.name == "..")
      refuse("cannot be a file name");
    names.push_back(sheetFileName(static_cast<int>(i), sheet));
    // A name beginning with a separator would lose it on the way back in.
    if (sheetNameOf(names.back()) != sheet.name) refuse("would not survive a file name");
  }
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || !isSheetFile(entry.path())) continue;
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw platform::ContentError(entry.path().string() +
                                   ": another sheet file is in the way; importing the folder would pick it "
                                   "up. Move it away or export to another folder");
  }
  std::vector<std::filesystem::path> written;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const std::filesystem::path file = dir / names[i];
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << sheetCsv(book.sheets[i]);
    out.close();
    if (!out) throw platform::ContentError(file.string() + ": cannot be written");
    written.push_back(file);
  }
  return written;
}

}  // namespace book
