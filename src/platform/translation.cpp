/*
 * Writes catalogue translations straight into the strings of the scene's objects and keeps, by
 * string address, the source each one replaced. A walk from the roots down passes the strings
 * through lay, which builds the next record while still reading the last one. Texts composed in
 * code go through the catalogue alone and leave no record.
 */
#include "platform/translation.h"

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/line_breaking_text.h"
#include "platform/movie.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/utf.h"

namespace platform {

void Translation::set(Language language, const Catalogue* catalogue) {
  language_ = language;
  // With no catalogue the next apply finds no translations, so it restores each recorded source
  // still showing its translation.
  catalogue_ = language == Language::Japanese ? nullptr : catalogue;
}

std::u16string Translation::fill(const std::u16string& pattern,
                                 std::initializer_list<std::u16string_view> parts) const {
  const std::u16string& shown = translate(pattern);
  std::u16string filled;
  auto part = parts.begin();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == u'%' && i + 1 < shown.size() && shown[i + 1] == u's') {
      // Parts are not scanned again, and a "%s" with none left vanishes: "%s/%s" with "3" gives
      // "3/".
      if (part != parts.end()) filled += *part++;
      ++i;
    } else {
      filled += shown[i];
    }
  }
  return filled;
}

std::string Translation::translateUtf8(std::string_view source) const {
  if (catalogue_ == nullptr) return std::string(source);
  const auto text = utf8ToUtf16(source);
  return text ? utf16ToUtf8(catalogue_->translate(*text)) : std::string(source);
}

void Translation::lay(std::u16string& text, ShownTexts& next) const {
  const std::u16string* source = &text;
  // Keys are only compared, never followed, so an entry may outlast its string.
  if (auto it = shown_.find(&text); it != shown_.end() && text == it->second.shown)
    source = &it->second.source;
  const std::u16string* translated = catalogue_ != nullptr ? catalogue_->find(*source) : nullptr;
  if (translated != nullptr) {
    // Recorded first, since source may point at text itself, which the next line overwrites.
    next.emplace(&text, Shown{*source, *translated});
    if (text != *translated) text = *translated;
  } else if (source != &text) {
    text = *source;
  }
}

void Translation::apply(const Engine& engine) {
  // After a return to Japanese one more walk restores the sources and leaves the record empty.
  if (catalogue_ == nullptr && shown_.empty()) return;
  ShownTexts next;
  auto visit = [&](auto& self, GameObject& object) -> void {
    // A laid-out text is the line breaker's: it lays out the translation of its source itself.
    if (auto* label = object.getComponent<TextLabel>();
        label != nullptr && !object.getComponent<LineBreakingText>())
      lay(label->text, next);
    if (auto* button = object.getComponent<Button>()) lay(button->label, next);
    if (auto* image = object.getComponent<Image>()) lay(image->caption, next);
    if (auto* movie = object.getComponent<Movie>()) lay(movie->caption, next);
    if (auto* input = object.getComponent<TextInput>()) {
      lay(input->placeholder, next);
      // What the player typed is theirs; a message written into the field is the program's.
      if (!input->typed()) lay(input->text, next);
    }
    for (const auto& child : object.children()) self(self, *child);
  };
  engine.forEachRoot([&](GameObject& root) { visit(visit, root); });
  shown_ = std::move(next);
}

}  // namespace platform
