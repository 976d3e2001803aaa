#include "book/cell_damage.h"

#include <string_view>

#include "book/spreadsheet_errors.h"
#include "platform/utf.h"
#include "scenario/book_fields.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;

// "???", "?? ???": what a code page without Japanese makes of a line of it.
bool isOnlyQuestionMarks(std::string_view text) {
  return text.find('?') != std::string_view::npos && text.find_first_not_of("? ") == std::string_view::npos;
}

// The first control character other than LF, and the letter it is (from 1).
struct ControlCharacter {
  unsigned char code = 0;  // C1 as its second byte, 80 to 9F
  int letter = 0;
};

// On the UTF-8 bytes: C0 and DEL are single bytes, C1 is C2 80 to C2 9F; a letter starts at every byte
// that does not continue one.
ControlCharacter firstControlCharacter(std::string_view text) {
  int letter = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) ++letter;
    if ((c < 0x20 && c != '\n') || c == 0x7F) return {c, letter};
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return {next, letter};
    }
  }
  return {};
}

std::string controlMessage(const ControlCharacter& found) {
  const std::string at = " at letter " + std::to_string(found.letter);
  if (found.code == '\r')
    return "a carriage return" + at +
           ": the page draws it as a box. A line break in a cell is a line feed alone; importing the "
           "sheet again makes it one";
  const std::string escaped = platform::escapeControlCharacters(
      found.code < 0x80 ? std::string(1, static_cast<char>(found.code))
                        : std::string{'\xC2', static_cast<char>(found.code)});
  return "the control character " + escaped + at + ": the page draws it as a box";
}

}  // namespace

void checkCellDamage(ProblemList& problems, int sheet, int row, const Param& param) {
  for (const BookField& field : kBookFields) {
    const auto* member = std::get_if<std::string Param::*>(&field.member);
    if (member == nullptr) continue;
    const std::string& text = param.**member;
    if (text.empty()) continue;
    if (const ControlCharacter found = firstControlCharacter(text); found.letter > 0)
      problems.error(sheet, row, field.name, "holds " + controlMessage(found));
    if (isSpreadsheetError(text))
      problems.warning(sheet, row, field.name, spreadsheetErrorMessage(text));
    else if (isOnlyQuestionMarks(text))
      problems.warning(
          sheet, row, field.name,
          "\"" + text +
              "\" is question marks only: Japanese lost to a code page without it? Saving the CSV "
              "again cannot bring it back: export the sheet from its workbook (.ods, .xlsx) "
              "as CSV UTF-8");
  }
}

}  // namespace book
