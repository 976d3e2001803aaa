/*
 * Turns the JSON text of a language book into a LanguageBook and looks translations up in it.
 * loadLanguageBook reads the file and passes the text to parseLanguageBook, which parses it and
 * lets a Reader walk from the root through sheets and rows to single fields. The first mismatch
 * throws a ContentError, so a caller gets a complete book or none. translationOf relies on the
 * rising row order that the Reader enforces.
 */
#include "scenario/language_book.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content_error.h"
#include "platform/regular_file.h"

namespace scenario {
namespace {

using Json = nlohmann::json;

int lineAt(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

class Reader {
 public:
  explicit Reader(std::string fileName) : file_(std::move(fileName)) {}

  // `where` grows on the way down, from "sheet 0" to "sheet 0 (name), row 12"; at the root it is
  // empty and is left out of the message.
  [[noreturn]] void fail(const std::string& where, const std::string& message) const {
    throw platform::ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
  }

  // The result refers into `object`, so it lives only as long as the parsed document.
  const Json& member(const Json& object, const char* key, Json::value_t type,
                     const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) fail(where, "no \"" + std::string(key) + "\"");
    // The parser stores 12 as number_unsigned and -12 as number_integer. Without the second test
    // every non-negative row number would be refused.
    if (it->type() != type && !(type == Json::value_t::number_integer && it->is_number_integer()))
      fail(where, "\"" + std::string(key) + "\" is " + it->type_name());
    return *it;
  }

  TranslatedText text(const Json& value, const std::string& where) const {
    if (!value.is_object())
      fail(where, "expected {\"text\": …, \"from\": …}, got " + std::string(value.type_name()));
    // Unknown keys are looked for first, so a misspelled "text" is reported by its own name and
    // not as a missing key.
    for (const auto& [key, unused] : value.items())
      if (key != "text" && key != "from") fail(where, "unknown key \"" + key + "\"");
    return {member(value, "text", Json::value_t::string, where).get<std::string>(),
            member(value, "from", Json::value_t::string, where).get<std::string>()};
  }

  TranslatedRow row(const Json& value, const std::string& where) const {
    if (!value.is_object()) fail(where, "a row is an object, got " + std::string(value.type_name()));
    TranslatedRow row;
    const Json& number = member(value, "row", Json::value_t::number_integer, where);
    // Checked as long long before narrowing: 3000000000 is refused here instead of wrapping in an
    // int. An unsigned value too large for long long turns negative and fails the first
    // comparison.
    if (!number.is_number_integer() || number.get<long long>() < 0 ||
        number.get<long long>() > std::numeric_limits<int>::max())
      fail(where, "\"row\" is no row number: " + number.dump());
    row.row = number.get<int>();
    const std::string at = where + ", row " + std::to_string(row.row);
    for (const auto& [key, field] : value.items()) {
      if (key == "row") continue;
      const TranslatedField* known = translatedField(key);
      if (known == nullptr) fail(at, "unknown field \"" + key + "\"");
      // The table's member pointer selects the optional to fill. A field the row leaves out stays
      // empty, which translationOf reports as no translation.
      row.*(known->member) = text(field, at + ", field \"" + key + "\"");
    }
    return row;
  }

  std::shared_ptr<const LanguageBook> book(const Json& root) const {
    if (!root.is_object()) fail("", "a language book is an object with \"language\" and \"sheets\"");
    auto book = std::make_shared<LanguageBook>();
    book->language = member(root, "language", Json::value_t::string, "").get<std::string>();
    const Json& sheets = member(root, "sheets", Json::value_t::array, "");
    for (std::size_t s = 0; s < sheets.size(); ++s) {
      const std::string where = "sheet " + std::to_string(s);
      const Json& sheet = sheets[s];
      if (!sheet.is_object()) fail(where, "a sheet is an object with \"name\" and \"rows\"");
      LanguageBook::Sheet& into = book->sheets.emplace_back();
      into.name = member(sheet, "name", Json::value_t::string, where).get<std::string>();
      const std::string named = where + " (" + into.name + ")";
      for (const Json& row : member(sheet, "rows", Json::value_t::array, named)) {
        // Gaps are allowed: 4 then 9 passes, but 4 then 4 or 9 then 4 fails.
        TranslatedRow read = this->row(row, named);
        // Lookups search the rows by number.
        if (!into.rows.empty() && into.rows.back().row >= read.row)
          fail(named + ", row " + std::to_string(read.row), "rows must rise, each once");
        into.rows.push_back(std::move(read));
      }
    }
    return book;
  }

 private:
  std::string file_;
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run.
const TranslatedField* translatedField(std::string_view name) {
  for (const TranslatedField& field : kTranslatedFields)
    if (field.name == name) return &field;
  return nullptr;
}

// `sheet` is the position in the book; the sheet's name is not compared. The result points into
// `book`, which the caller must keep alive while using it.
const TranslatedText* translationOf(const LanguageBook& book, int sheet, int row, std::string_view field) {
  if (sheet < 0 || static_cast<std::size_t>(sheet) >= book.sheets.size()) return nullptr;
  const TranslatedField* known = translatedField(field);
  if (known == nullptr) return nullptr;
  const auto& rows = book.sheets[static_cast<std::size_t>(sheet)].rows;
  auto it = std::lower_bound(rows.begin(), rows.end(), row,
                             [](const TranslatedRow& r, int wanted) { return r.row < wanted; });
  // The search stops at the first row not below the wanted one: with rows 2, 5 and 9, a search for
  // 6 lands on 9, so the number must still be compared.
  if (it == rows.end() || it->row != row) return nullptr;
  const std::optional<TranslatedText>& text = (*it).*(known->member);
  return text ? &*text : nullptr;
}

std::shared_ptr<const LanguageBook> parseLanguageBook(std::string_view json, const std::string& fileName) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    // parse_error derives from Json::exception, so it must be caught first to keep its line
    // number.
    throw platform::ContentError(fileName + ":" + std::to_string(lineAt(json, e.byte)) +
                                 ": not a language book: " + e.what());
  } catch (const Json::exception& e) {
    // A number too large for any type (1e999) is refused while parsing, and not as a parse error.
    throw platform::ContentError(fileName + ": not a language book: " + e.what());
  }
  try {
    return Reader(fileName).book(root);
  } catch (const Json::exception& e) {
    throw platform::ContentError(fileName + ": " + e.what());
  }
}

std::shared_ptr<const LanguageBook> loadLanguageBook(const std::filesystem::path& file) {
  return parseLanguageBook(platform::readContentFile(file, "cannot be read"), file.string());
}

}  // namespace scenario
