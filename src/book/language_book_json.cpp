/*
 * Lays out the language book's JSON by hand, which keeps each row on one line, and leaves only the
 * quoting of strings to the JSON library. languageBookJson builds the whole text in memory before
 * saveLanguageBook hands it to the stream.
 */
#include "book/language_book_json.h"

#include <nlohmann/json.hpp>

#include "book/book_json.h"

namespace book {
namespace {

// Adds the quotes and escapes; strict makes a text that is not valid UTF-8 throw instead of being
// written altered.
void appendString(std::string& out, const std::string& text) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

void appendRow(std::string& out, const scenario::TranslatedRow& row) {
  out += "{\"row\": " + std::to_string(row.row);
  for (const scenario::TranslatedField& field : scenario::kTranslatedFields) {
    const std::optional<scenario::TranslatedText>& text = row.*(field.member);
    // A field without a translation gets no key, whereas one translated as an empty text is still
    // written.
    if (!text) continue;
    out += ", \"";
    out += field.name;
    out += "\": {\"text\": ";
    appendString(out, text->text);
    out += ", \"from\": ";
    appendString(out, text->from);
    out += '}';
  }
  out += '}';
}

}  // namespace

std::string languageBookJson(const scenario::LanguageBook& book) {
  std::string out = "{\n  \"language\": ";
  appendString(out, book.language);
  out += ",\n  \"sheets\": [";
  for (std::size_t s = 0; s < book.sheets.size(); ++s) {
    const scenario::LanguageBook::Sheet& sheet = book.sheets[s];
    out += s == 0 ? "\n" : ",\n";
    out += "    {\n      \"name\": ";
    appendString(out, sheet.name);
    out += ",\n      \"rows\": [";
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      out += r == 0 ? "\n        " : ",\n        ";
      appendRow(out, sheet.rows[r]);
    }
    // An empty list closes right behind its bracket, as "rows": [], and a filled one on a line of
    // its own.
    out += sheet.rows.empty() ? "]\n    }" : "\n      ]\n    }";
  }
  out += book.sheets.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

void saveLanguageBook(const std::filesystem::path& file, const scenario::LanguageBook& book) {
  saveThroughPartial(file, [&book](std::ostream& out) { out << languageBookJson(book); });
}

}  // namespace book
