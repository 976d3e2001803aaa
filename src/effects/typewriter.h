// effects/typewriter.h — reveals a text letter by letter; switching it off shows the whole text.
#pragma once

#include <string>
#include <tuple>

#include "platform/component.h"

namespace platform {
class LetterLimit;
class LetterOpacity;
}  // namespace platform

namespace effects {

// Each letter fades from transparent to opaque in CharFadeDuration; the next starts when it is shown.
// At most one letter completes per frame, and time beyond a letter's duration is dropped.
class Typewriter : public platform::Component {
 public:
  // Its subclasses are found by getComponent<Typewriter>().
  using BaseComponent = platform::Component;

  bool IgnoreWhiteSpaces = true;  // pass over U+0020 without spending a step on it
  bool StartOnEnable = true;      // restart from the first letter each time it is switched on
  float CharFadeDuration = 0.1f;

  static constexpr auto kFields = std::tuple{
      platform::field("IgnoreWhiteSpaces", &Typewriter::IgnoreWhiteSpaces),
      platform::field("StartOnEnable", &Typewriter::StartOnEnable),
      platform::nonNegative("CharFadeDuration", &Typewriter::CharFadeDuration),
  };

  // Restarts the reveal without switching the component off and on.
  void PerformAnimation();
  int currentLetterIndex() const { return currentLetterIndex_; }

 protected:
  Typewriter() = default;
  Typewriter(const Typewriter& other);

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // The text whose letters are counted, read afresh whenever it is needed; null when there is none.
  virtual const std::u16string* sourceText() const = 0;
  virtual void lookUpSource() = 0;
  virtual bool revealEnded(int letterIndex, std::size_t length) const = 0;

 private:
  platform::LetterLimit* letterLimit_ = nullptr;
  platform::LetterOpacity* letterOpacity_ = nullptr;
  int currentLetterIndex_ = 0;
  float currentCharFadeTime_ = 0;
};

}  // namespace effects
