/*
 * Finds out whether a story page with words is showing and returns them, taken from the scenario
 * row or, outside Japanese, from the text object on screen.
 */
#include "reading/page_text.h"

#include "platform/engine.h"
#include "platform/line_breaking_text.h"
#include "platform/utf.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"

namespace reading {

std::optional<std::string> pageText(const platform::Engine& engine) {
  bool story = false;
  for (const auto& route : scenario::kRoutes) story = story || route.scene == engine.sceneName();
  if (!story || engine.find("Main") == nullptr) return std::nullopt;
  const state::MainStatics& main = state::of(engine).Main;
  if (!scenario::rowExists(main)) return std::nullopt;
  const std::string& text = scenario::currentRow(main).MainText;
  // Tested before the language, so a row without words gives none whatever the text object holds.
  if (text.empty()) return std::nullopt;
  // In another language the page says what it shows: the translation where the row has one.
  if (state::of(engine).language != platform::Language::Japanese) {
    const platform::GameObject* object = engine.find("MainTextObj");
    const auto* shown = object != nullptr ? object->getComponent<platform::LineBreakingText>() : nullptr;
    // With no text object, or an empty one, the row's own text is returned.
    if (shown != nullptr && !shown->source().empty()) return platform::utf16ToUtf8(shown->source());
  }
  return text;
}

}  // namespace reading
