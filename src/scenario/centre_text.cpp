/*
 * Replaces the story text with one centred label: both colours go through one helper, which
 * switches the story objects and the other colour off before it sets the text.
 */
#include "scenario/centre_text.h"

#include "platform/line_breaking_text.h"

namespace scenario {
namespace {

// The story text and its backdrop make way; one of the two centred texts shows `text`.
void showCentred(const platform::Stage& stage, std::string_view shown, std::string_view hidden,
                 std::u16string text) {
  stage.switchOff("TextHaikei");
  stage.switchOff("Menu");
  stage.switchOff("MainTextObj");
  stage.switchOn(shown);
  stage.switchOff(hidden);
  // If no such component is found the text is dropped, though the switches above have already
  // taken effect.
  if (auto* source = stage.component<platform::LineBreakingText>(shown)) source->setSource(std::move(text));
}

}  // namespace

void showCentredWhiteText(const platform::Stage& stage, std::u16string text) {
  showCentred(stage, "CenterWTextObj", "CenterBTextObj", std::move(text));
}

void showCentredBlackText(const platform::Stage& stage, std::u16string text) {
  showCentred(stage, "CenterBTextObj", "CenterWTextObj", std::move(text));
}

void showClosingDisplay(const platform::Stage& stage, std::u16string message) {
  showCentredWhiteText(stage, std::move(message));
}

}  // namespace scenario
