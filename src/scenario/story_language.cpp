/*
 * Puts the current row's texts on the stage in the chosen language. shownTexts says what the row
 * shows, the language book supplies the translation where it has one, and lay writes each text
 * into the object for its field. The language is kept in the process state: setLanguage changes it
 * and lays the page again, while showTranslatedTexts lays it for the language already set.
 */
#include "scenario/story_language.h"

#include <string>

#include "platform/content_error.h"
#include "platform/line_breaking_text.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/stage.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "scenario/choice_panels.h"
#include "scenario/ending_lines.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "scenario/shown_texts.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace scenario {
namespace {

// A text that cannot be converted becomes an empty one.
std::u16string utf16(std::string_view utf8) {
  return platform::utf8ToUtf16(utf8).value_or(std::u16string());
}

void setSource(const platform::Stage& stage, std::string_view object, std::u16string text) {
  if (auto* source = stage.component<platform::LineBreakingText>(object)) {
    // A source that already holds this text is not set again; an object without the component is
    // passed over.
    if (source->source() != text) source->setSource(std::move(text));
  }
}

void setLabel(const platform::Stage& stage, std::string_view object, std::u16string text) {
  if (auto* label = stage.component<platform::TextLabel>(object)) label->text = std::move(text);
}

// The objects each field's text is shown in, as the page's steps choose them.
void lay(platform::Engine& engine, platform::Language language) {
  state::ProcessState& state = state::of(engine);
  const state::MainStatics& main = state.Main;
  if (!main.Es) return;
  const platform::Stage stage(engine);
  const Param& row = currentRow(main);
  const int route = main.RootInt;
  // Japanese needs no language book: with none, `shown` falls back to the row's own text, as it
  // does for a text without a translation.
  const std::shared_ptr<const LanguageBook> book =
      language == platform::Language::Japanese ? nullptr : loadLanguageBook(engine, language);
  auto shown = [&](const ShownText& text) {
    const TranslatedText* translated = book ? translationOf(*book, route, main.I, text.field) : nullptr;
    return utf16(translated != nullptr ? translated->text : text.text);
  };
  // Centred text is laid only outside the prologue, though shownTexts, which does not know the
  // flag, may still list it.
  const bool heroinePage = isHeroineRoute(route) && !state.Title.ProBool;
  for (const ShownText& text : shownTexts(row, route, state::settings(engine).clearPassword)) {
    if (text.field == "MainText") {
      setSource(stage, "MainTextObj", shown(text));
    } else if (text.field == "Sentaku1" || text.field == "Sentaku2") {
      // Labels are listed only for routes 1 to 5, which keeps this index to those routes.
      const ChoicePanel& panel = kChoicePanels[static_cast<std::size_t>(route)];
      setLabel(stage, text.field == "Sentaku1" ? panel.firstLabel : panel.secondLabel, shown(text));
    } else if (heroinePage) {
      // The closing message has no ending line, so it goes to the white object, as do lines that
      // are not black.
      const EndingLine* line = findEndingLine(route, row.Else);
      const bool black = line != nullptr && line->colour == LineColour::Black;
      setSource(stage, black ? "CenterBTextObj" : "CenterWTextObj", shown(text));
    }
  }
}

std::string resourceName(platform::Language language) {
  return "book1." + std::string(platform::languageCode(language));
}

}  // namespace

std::shared_ptr<const LanguageBook> loadLanguageBook(platform::Engine& engine, platform::Language language) {
  // Beside the book in use ("book1.json" → "book1.en.json"), so that a book given in the content's place
  // brings its own translation or none.
  std::filesystem::path file = engine.resources().pathOf("book1");
  // Only the last extension is replaced, and the dot before the language code is added by the
  // call.
  file.replace_extension(std::string(platform::languageCode(language)) + ".json");
  // Each language has its own resource name, so their books are kept apart. The path handed to the
  // loader is ignored in favour of `file`, captured by value.
  return engine.resources().load<LanguageBook>(
      resourceName(language),
      [&engine, file](const std::filesystem::path&) -> std::shared_ptr<const LanguageBook> {
        std::error_code error;
        // With the error code, exists does not throw; a failed check counts as no file. An empty
        // book, not null, is returned, here and after a content error, so the page falls back to
        // Japanese.
        if (!std::filesystem::exists(file, error)) return std::make_shared<const LanguageBook>();
        try {
          return scenario::loadLanguageBook(file);
        } catch (const platform::ContentError& e) {
          engine.log().write(std::string("language: ") + e.what() + ": the story is shown in Japanese");
          return std::make_shared<const LanguageBook>();
        }
      });
}

void showTranslatedTexts(platform::Engine& engine) {
  const platform::Language language = state::of(engine).language;
  // Japanese is passed over here, but not in setLanguage, which has to replace a translation
  // already on the page.
  if (language != platform::Language::Japanese) lay(engine, language);
}

platform::Language StoryLanguage::language() const {
  return state::of(engine_).language;
}

void StoryLanguage::setLanguage(platform::Language language) {
  state::ProcessState& state = state::of(engine_);
  // Choosing the language in use again leaves the page untouched.
  if (state.language == language) return;
  state.language = language;
  lay(engine_, language);
}

}  // namespace scenario
