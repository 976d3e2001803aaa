// scenario/story_language.h — the language the story's texts are shown in. The book stays Japanese
// underneath: branching, tables, saves and read marks go by its words; only what is put on the stage
// is taken from the language book beside the book (content/book1.en.json) where it has a text.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/language.h"
#include "scenario/language_book.h"

namespace scenario {

// The language book of `language`, read on first use; an empty one where the content has none, or
// where it cannot be read (the log says why, and the story stays in Japanese).
std::shared_ptr<const LanguageBook> loadLanguageBook(platform::Engine& engine, platform::Language language);

// Lays the current row's texts (page, choice labels, centred text) on the stage in the language in
// force, over what the page's steps put there in Japanese. Nothing to do in Japanese.
void showTranslatedTexts(platform::Engine& engine);

// The one switch of the story's language.
class StoryLanguage {
 public:
  explicit StoryLanguage(platform::Engine& engine) : engine_(engine) {}

  platform::Language language() const;
  // The page being read shows its texts in `language` at once; a reveal under way goes on, letter by
  // letter, in the new text.
  void setLanguage(platform::Language language);

 private:
  platform::Engine& engine_;
};

}  // namespace scenario
