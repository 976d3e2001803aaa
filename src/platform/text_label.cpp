/*
 * Fills a label's fields from a reader; alignment passes through a word, and any word but "center"
 * ends as left.
 */
#include "platform/text_label.h"

#include "platform/field_reader.h"

namespace platform {

void TextLabel::configure(FieldReader& reader) {
  reader.read("text", text);
  reader.readNonNegative("size", fontSize);
  reader.read("color", color);
  std::string alignName = "left";
  reader.readChoice("align", alignName, {"left", "center"});
  align = alignName == "center" ? TextAlign::Center : TextAlign::Left;
}

}  // namespace platform
