/*
 * Reads JSON text into a tree and turns its faults into ContentErrors that start with file, line
 * and column. parseJson() runs the library's event parser into DomReader, which counts the nesting
 * and passes each event on to the library's tree builder. The place of a fault is worked out from
 * the text only once something has failed. jsonExcerpt() goes the other way, writing a value back
 * as short text for a message.
 */
#include "platform/json_file.h"

#include "platform/content_error.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

using nlohmann::json;

// Counted in bytes, and used both for a single string and for the whole excerpt so far.
constexpr std::size_t kExcerptLength = 60;

// Both numbers start at 1, and columns count bytes: in "ab\ncd" byte 4, the d, is 2:2.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// Where the first bracket nested deeper than the limit opens, outside strings.
std::size_t firstTooDeep(std::string_view text) {
  // The events for opening brackets carry no position, so the text is scanned again to find the
  // place. Brackets inside strings do not count, and an escaped quote does not end a string.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// "[json.exception.parse_error.101] parse error at line 2, column 18: syntax error …" → "syntax error …":
// the place is given in front of the message already.
std::string plainMessage(const std::exception& e) {
  std::string_view what = e.what();
  if (what.starts_with('[')) {
    if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.starts_with("parse error")) {
    if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  return std::string(what);
}

// The library's own tree builder, with the nesting limit and errors that say where.
class DomReader : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

 public:
  // Keeps a view of the text and a reference to the name, so both must outlive the reader.
  DomReader(json& root, std::string_view text, const std::string& fileName)
      : Base(root, true), text_(text), fileName_(fileName) {}

  // These methods hide the base's and do not override them. They are reached because sax_parse()
  // is a template on the reader's type, so it must be given a DomReader pointer.
  bool start_object(std::size_t length) {
    enter();
    return Base::start_object(length);
  }
  bool start_array(std::size_t length) {
    enter();
    return Base::start_array(length);
  }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    // The library's position counts the bytes read, one past the offending byte; 0 is kept as it
    // is, since subtracting would wrap round.
    throw error(position == 0 ? 0 : position - 1, plainMessage(e));
  }

 private:
  void enter() {
    // Thrown before the base builds the level, so level 64 is accepted and the opening of level 65
    // is the fault.
    if (++depth_ > kMaxJsonNesting)
      throw error(firstTooDeep(text_),
                  "values nest more than " + std::to_string(kMaxJsonNesting) + " levels deep");
  }

  ContentError error(std::size_t byte, const std::string& message) const {
    return ContentError(fileName_ + ":" + lineAndColumn(text_, byte) + ": " + message);
  }

  std::string_view text_;
  const std::string& fileName_;
  int depth_ = 0;
};

void appendQuoted(std::string_view text, std::string& out) {
  bool cut = text.size() > kExcerptLength;
  if (cut) {
    // Cut before a letter, never inside one.
    std::size_t end = kExcerptLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // With one ASCII letter followed by three-byte letters, byte 60 lies inside the letter that
    // starts at 58, so 58 bytes are kept.
    text = text.substr(0, end);
  }
  // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
  // default handler would throw while an error message is being made.
  std::string quoted = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
  if (cut) quoted.insert(quoted.size() - 1, "…");
  out += quoted;
}

void appendExcerpt(const json& value, std::string& out) {
  if (value.is_string()) return appendQuoted(value.get_ref<const std::string&>(), out);
  if (!value.is_structured()) {
    out += value.dump();
    return;
  }
  out += value.is_array() ? '[' : '{';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    // `out` is shared by all levels of the recursion, so once it is full every enclosing level
    // stops too, yet each still writes its closing bracket.
    if (out.size() >= kExcerptLength) {
      out += "…";
      break;
    }
    if (value.is_object()) {
      appendQuoted(it.key(), out);
      out += ": ";
    }
    appendExcerpt(*it, out);
  }
  out += value.is_array() ? ']' : '}';
}

}  // namespace

json parseJson(std::string_view text, const std::string& fileName) {
  json root;
  DomReader reader(root, text, fileName);
  // The result can be ignored because the reader reports faults by throwing.
  json::sax_parse(text.begin(), text.end(), &reader);
  return root;
}

json readJsonFile(const std::filesystem::path& file) {
  return parseJson(readContentFile(file), file.string());
}

std::string jsonExcerpt(const json& value) {
  std::string out;
  appendExcerpt(value, out);
  return out;
}

}  // namespace platform
