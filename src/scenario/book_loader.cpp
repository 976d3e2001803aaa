/*
 * Loads the book from its JSON, or from the binary image beside it when that was made from the
 * same bytes. BookReader gets the parser's events one at a time: stack_ says how deep it is, key_
 * and field_ say what the next value is for, and values go straight into the last sheet or row of
 * book_. Its callbacks return true or throw through fail, so parsing stops at the first error,
 * with the place still known. An image that is refused costs a log line, not the load.
 */
#include "scenario/book_loader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/word_table.h"
#include "scenario/book_fields.h"
#include "scenario/book_image.h"

namespace scenario {
namespace {

// Reads the book straight into rows as the parser goes, so that every error, including ill-formed
// UTF-8 found by the lexer, can name the sheet, row and field it occurred in.
class BookReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit BookReader(std::string fileName) : file_(std::move(fileName)) {}

  // Call once, after the parse: it moves the book out. An empty "sheets" list passes, since the
  // flag records that the list was opened, not that it held anything.
  std::shared_ptr<const Entity_Sheet> finish() {
    if (!sawSheets_) fail("the book holds no \"sheets\" list");
    return std::make_shared<const Entity_Sheet>(std::move(book_));
  }

  bool null() override { return wrongValue("null"); }
  bool boolean(bool v) override { return wrongValue(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return integer(v, std::to_string(v)); }
  // The parser reports integers without a minus sign here. One too large for int64 is clamped,
  // which still fails the 32-bit check, while the message quotes the digits as given.
  bool number_unsigned(number_unsigned_t v) override {
    return integer(v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(v),
                   std::to_string(v));
  }
  // Even a whole 1.0 is refused for an integer field; integers beyond 64 bits arrive here too, as
  // the parser turns them into floats.
  bool number_float(number_float_t, const string_t& text) override {
    if (in(Level::Row) && field_ != nullptr && std::holds_alternative<int Param::*>(field_->member))
      fail("expected an integer, got " + text);
    return wrongValue(text);
  }
  bool binary(binary_t&) override { return wrongValue("binary data"); }

  bool string(string_t& v) override {
    if (in(Level::Sheet) && key_ == "name") {
      // Kept at once so that later errors in this sheet can show it; one in a list written ahead
      // of the name gives the sheet's number alone.
      sheet().name = v;
      return true;
    }
    if (in(Level::Row) && field_ != nullptr) {
      if (auto* text = std::get_if<std::string Param::*>(&field_->member)) {
        row().*(*text) = std::move(v);
        return true;
      }
      fail("expected an integer, got \"" + v + "\"");
    }
    return wrongValue("\"" + v + "\"");
  }

  bool start_object(std::size_t) override {
    if (stack_.empty()) {
      stack_.push_back(Level::Root);
    } else if (in(Level::Sheets)) {
      book_.sheets.emplace_back();
      stack_.push_back(Level::Sheet);
    } else if (in(Level::List)) {
      // The row exists before its fields are read, so a field left out keeps what a new Param
      // holds.
      sheet().list.emplace_back();
      field_ = nullptr;
      stack_.push_back(Level::Row);
    } else {
      return wrongValue("an object");
    }
    key_.clear();
    return true;
  }

  bool end_object() override {
    stack_.pop_back();
    key_.clear();
    field_ = nullptr;
    return true;
  }

  bool start_array(std::size_t) override {
    if (in(Level::Root) && key_ == "sheets") {
      sawSheets_ = true;
      stack_.push_back(Level::Sheets);
    } else if (in(Level::Sheet) && key_ == "list") {
      stack_.push_back(Level::List);
    } else {
      return wrongValue("a list");
    }
    return true;
  }

  bool end_array() override {
    stack_.pop_back();
    return true;
  }

  bool key(string_t& k) override {
    key_ = k;
    if (in(Level::Root) && k != "sheets") fail("unknown key \"" + k + "\" (the book holds \"sheets\")");
    if (in(Level::Sheet) && k != "name" && k != "list")
      fail("unknown key \"" + k + "\" (a sheet holds \"name\" and \"list\")");
    if (in(Level::Row)) {
      const std::optional<std::size_t> i = platform::indexOf(kBookFields, k, &BookField::name);
      // Points into the shared table, so it stays valid; null for an unknown name, which keeps
      // fail from naming the field before it.
      field_ = i ? &kBookFields[*i] : nullptr;
      if (field_ == nullptr) {
        std::vector<std::string> names;
        for (const auto& f : kBookFields) names.emplace_back(f.name);
        std::string hint = platform::nearestWord(k, names);
        fail("unknown field \"" + k + "\"" + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
      }
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    // The library's messages open with a tag such as [json.exception.parse_error.101], which is
    // cut off.
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    fail(what);
  }

 private:
  enum class Level { Root, Sheets, Sheet, List, Row };

  bool in(Level level) const { return !stack_.empty() && stack_.back() == level; }
  Entity_Sheet::Sheet& sheet() { return book_.sheets.back(); }
  Param& row() { return sheet().list.back(); }

  bool integer(std::int64_t v, const std::string& text) {
    if (in(Level::Row) && field_ != nullptr) {
      if (auto* number = std::get_if<int Param::*>(&field_->member)) {
        // Checked before the cast: 2147483648, one past the largest 32-bit int, is refused instead
        // of changing its value.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
          fail("expected a 32-bit integer, got " + text);
        row().*(*number) = static_cast<int>(v);
        return true;
      }
      fail("expected text, got " + text);
    }
    return wrongValue(text);
  }

  // Always throws; the bool only lets callbacks return its result directly. As fail never returns
  // either, the cases below cannot fall through.
  [[noreturn]] bool wrongValue(const std::string& got) {
    if (stack_.empty()) fail("expected the book object {\"sheets\": [...]}, got " + got);
    switch (stack_.back()) {
      case Level::Root:
        fail("\"sheets\" must be a list of sheets, got " + got);
      case Level::Sheets:
        fail("a sheet must be an object with \"name\" and \"list\", got " + got);
      case Level::Sheet:
        fail("\"" + key_ + "\" must be " + (key_ == "name" ? "text" : "a list of rows") + ", got " + got);
      case Level::List:
        fail("a row must be an object of fields, got " + got);
      case Level::Row:
        break;
    }
    fail("expected " +
         std::string(field_ != nullptr && std::holds_alternative<int Param::*>(field_->member) ? "an integer"
                                                                                               : "text") +
         ", got " + got);
  }

  [[noreturn]] void fail(const std::string& message) const {
    std::string where = file_;
    // Numbers count from 0: an unknown field Foo in the third row of a first sheet named A is
    // reported at "sheet 0 (A), row 2", after the file's name.
    bool inSheet = !stack_.empty() && stack_.back() != Level::Root && stack_.back() != Level::Sheets &&
                   !book_.sheets.empty();
    if (inSheet) {
      where += ": sheet " + std::to_string(book_.sheets.size() - 1);
      if (!book_.sheets.back().name.empty()) where += " (" + book_.sheets.back().name + ")";
      if (stack_.back() == Level::Row) {
        where += ", row " + std::to_string(book_.sheets.back().list.size() - 1);
        if (field_ != nullptr) where += ", field \"" + std::string(field_->name) + "\"";
      }
    }
    throw platform::ContentError(where + ": " + message);
  }

  std::string file_;
  Entity_Sheet book_;
  // The open objects and lists, innermost last; empty before the book's opening brace.
  std::vector<Level> stack_;
  std::string key_;
  const BookField* field_ = nullptr;
  bool sawSheets_ = false;
};

}  // namespace

std::shared_ptr<const Entity_Sheet> parseBook(std::string_view json, const std::string& fileName) {
  BookReader reader(fileName);
  // The result needs no look, as errors leave by exception.
  nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
  return reader.finish();
}

std::shared_ptr<const Entity_Sheet> loadBook(const std::filesystem::path& file) {
  return parseBook(platform::readContentFile(file, "the scenario book cannot be read"), file.string());
}

std::shared_ptr<const Entity_Sheet> loadBookPreferringImage(const std::filesystem::path& file,
                                                            platform::Log& log) {
  // The JSON is read even when the image is taken, because its hash decides whether the image
  // still fits; what the image saves is the parsing.
  const std::string json = platform::readContentFile(file, "the scenario book cannot be read");
  const std::filesystem::path imageFile = bookImagePath(file);
  platform::FileText image = platform::readRegularFile(imageFile);
  // Having no image is ordinary and goes unlogged; any other problem with it is logged below.
  if (image.problem == platform::FileText::Problem::Missing) return parseBook(json, file.string());
  std::string refused;
  if (image.ok()) {
    auto read = readBookImage(image.text, bookHash(json));
    if (auto* book = std::get_if<std::shared_ptr<const Entity_Sheet>>(&read)) return std::move(*book);
    refused = "is not used: " + std::get<ImageRefused>(read).reason;
  } else {
    refused = image.reason;
  }
  log.write("book: " + imageFile.string() + " " + refused + "; reading " + file.string());
  return parseBook(json, file.string());
}

}  // namespace scenario
