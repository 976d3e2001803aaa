#include "reading/language_switch.h"

#include "platform/engine.h"
#include "platform/shipped_catalogues.h"

namespace reading {

platform::Language LanguageSwitch::language() const {
  return engine_.translation().language();
}

const platform::Translation& LanguageSwitch::translation() const {
  return engine_.translation();
}

void LanguageSwitch::switchTo(platform::Language language) {
  if (language == this->language()) return;
  const platform::Catalogue* catalogue = nullptr;
  if (language == platform::Language::English) {
    if (!english_)
      english_ = platform::Catalogue::parse(platform::shippedCatalogue(language), "the game's en.mo");
    catalogue = &*english_;
  }
  engine_.translation().set(language, catalogue);
  switched_ = true;
  for (const auto& listener : listeners_) listener(language);
  // At once, not at the next drawing: a dump or a screen reader between frames sees the new language.
  engine_.translation().apply(engine_);
}

}  // namespace reading
