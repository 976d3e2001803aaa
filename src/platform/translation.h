// platform/translation.h — the language the program's own texts are shown in. They are written in
// Japanese everywhere (scene files, code); in another language the catalogue's text is laid over each
// one where it is drawn, and the Japanese put back when the player returns to it. A text the catalogue
// does not hold (the story's, a name typed) is left as it is, so a switch costs the page nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/catalogue.h"
#include "platform/language.h"

namespace platform {

class Engine;

class Translation {
 public:
  Language language() const { return language_; }
  // `catalogue` (null for Japanese, the texts as written) must outlive its use here.
  void set(Language language, const Catalogue* catalogue);

  // The same of a UTF-8 text (a notification's, a line spoken).
  std::string translateUtf8(std::string_view source) const;
  // A program text in the language in force: for texts composed in code ("まつり編" + " " + "二日目"),
  // which the drawn-text pass cannot find whole.
  const std::u16string& translate(const std::u16string& source) const {
    return catalogue_ != nullptr ? catalogue_->translate(source) : source;
  }

  // The translation of `pattern` with each "%s" in it replaced by the next of `parts`, in order: a
  // sentence with a number or a name in it, whose words a translation may put in another order.
  std::u16string fill(const std::u16string& pattern, std::initializer_list<std::u16string_view> parts) const;

  // Lays the language over every text on the stage, shown or not, that is one of the catalogue's
  // (labels, captions, button labels, an input's placeholder or message), and puts back the Japanese of
  // those laid over before. Run before each drawing and each state dump; nothing to do in Japanese.
  void apply(const Engine& engine);

 private:
  struct Shown {
    std::u16string source, shown;
  };
  using ShownTexts = std::unordered_map<const std::u16string*, Shown>;

  void lay(std::u16string& text, ShownTexts& next) const;

  Language language_ = Language::Japanese;
  const Catalogue* catalogue_ = nullptr;
  // By the address of the text laid over: what it said before, so a text the code has written since
  // is taken as new, never put back.
  ShownTexts shown_;
};

}  // namespace platform
