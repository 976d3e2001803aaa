/*
 * Reveals a text by driving two helper components on its own object, one limiting how many letters
 * show and one setting the opacity of the newest. Enabling adds or reactivates the helpers and
 * looks up the text. Each update then advances the current letter's fade, and the step that meets
 * the subclass's end test disables the component.
 */
#include "effects/typewriter.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/letter_effects.h"

namespace effects {

// Only the authored settings are copied. The helper pointers stay null, so the copy's onEnable
// adds helpers to its own object.
Typewriter::Typewriter(const Typewriter& other)
    : platform::Component(other),
      IgnoreWhiteSpaces(other.IgnoreWhiteSpaces),
      StartOnEnable(other.StartOnEnable),
      CharFadeDuration(other.CharFadeDuration) {}

void Typewriter::PerformAnimation() {
  currentLetterIndex_ = 0;
  currentCharFadeTime_ = 0;
}

void Typewriter::onEnable() {
  if (letterLimit_ == nullptr) letterLimit_ = &gameObject().addComponent<platform::LetterLimit>();
  if (letterOpacity_ == nullptr) letterOpacity_ = &gameObject().addComponent<platform::LetterOpacity>();
  letterLimit_->setEnabled(true);
  letterOpacity_->setEnabled(true);
  lookUpSource();
  if (StartOnEnable) PerformAnimation();
}

void Typewriter::onDisable() {
  if (letterLimit_ != nullptr) letterLimit_->setEnabled(false);
  if (letterOpacity_ != nullptr) letterOpacity_->setEnabled(false);
}

void Typewriter::update() {
  const std::u16string* text = sourceText();
  if (text == nullptr) return;
  if (IgnoreWhiteSpaces) {
    for (;;) {
      if (static_cast<std::size_t>(currentLetterIndex_) >= text->size()) return;
      if ((*text)[static_cast<std::size_t>(currentLetterIndex_)] != u' ') break;
      ++currentLetterIndex_;
    }
  }
  letterLimit_->count = currentLetterIndex_ + 1;
  float t = currentCharFadeTime_ + engine().deltaTime();
  currentCharFadeTime_ = t;
  float r = t / CharFadeDuration;
  // Negated so that a NaN ratio, from 0 / 0, counts as unfinished and gets opacity 0. With a
  // duration of 0.1, a time of 0.05 gives 0.5 and opacity 127.
  if (!(r >= 1)) {
    letterOpacity_->index = currentLetterIndex_;
    letterOpacity_->opacity = std::isnan(r) ? 0 : static_cast<std::uint8_t>(std::trunc(r * 255));
    return;
  }
  letterOpacity_->index = currentLetterIndex_;
  letterOpacity_->opacity = 255;
  ++currentLetterIndex_;
  currentCharFadeTime_ = 0;
  if (revealEnded(currentLetterIndex_, text->size())) setEnabled(false);
}

}  // namespace effects
