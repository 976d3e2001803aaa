/*
 * Turns a book into JSON text and writes it to disk by way of a partial file. The layout is put
 * together by hand, with the JSON library used only to quote strings, which allows one row per
 * line. bookJson and saveBook both go through writeBookJson, so text and file cannot differ.
 */
#include "book/book_json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content_error.h"
#include "scenario/book_fields.h"

namespace book {
namespace {

// Strict handling makes the library throw on invalid UTF-8 instead of replacing the bad bytes; the
// false keeps characters beyond ASCII unescaped.
void appendString(std::string& out, const std::string& text) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

void appendRow(std::string& out, const scenario::Param& row) {
  out += '{';
  bool first = true;
  for (const scenario::BookField& field : scenario::kBookFields) {
    if (!first) out += ", ";
    first = false;
    out += '"';
    // Field names are written without escaping, so they must not hold quotes or backslashes.
    out += field.name;
    out += "\": ";
    if (auto* number = std::get_if<int scenario::Param::*>(&field.member))
      out += std::to_string(row.**number);
    else
      appendString(out, row.*std::get<std::string scenario::Param::*>(field.member));
  }
  out += '}';
}

}  // namespace

std::string bookJson(const scenario::Entity_Sheet& book) {
  std::ostringstream out;
  writeBookJson(out, book);
  return std::move(out).str();
}

void writeBookJson(std::ostream& out, const scenario::Entity_Sheet& book) {
  out << "{\n  \"sheets\": [";
  std::string text;
  for (std::size_t s = 0; s < book.sheets.size(); ++s) {
    const scenario::Sheet& sheet = book.sheets[s];
    text = s == 0 ? "\n" : ",\n";
    text += "    {\n      \"name\": ";
    appendString(text, sheet.name);
    text += ",\n      \"list\": [";
    out << text;
    for (std::size_t r = 0; r < sheet.list.size(); ++r) {
      text = r == 0 ? "\n        " : ",\n        ";
      appendRow(text, sheet.list[r]);
      out << text;
    }
    // An empty list closes on the same line as "[]".
    out << (sheet.list.empty() ? "]\n    }" : "\n      ]\n    }");
  }
  out << (book.sheets.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

void saveThroughPartial(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    write(out);
    // Closed before the test, since a failed flush, as on a full disk, may show only then.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw platform::ContentError(file.string() + ": cannot be written");
    }
  }
  // Reached only after a complete write; if write throws, `file` is still as it was.
  std::filesystem::rename(partial, file);
}

void saveBook(const std::filesystem::path& file, const scenario::Entity_Sheet& book) {
  saveThroughPartial(file, [&book](std::ostream& out) { writeBookJson(out, book); });
}

}  // namespace book
