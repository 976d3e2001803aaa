// platform/program_text.h — the mark on a text of the program's own, in the language it is written in:
// Japanese for the game, whose catalogue's template is made from the marked texts (po/) and which draws
// each in the reader's language (translation.h); English for the book tool, a domain of its own. It
// changes nothing where it stands.
#pragma once

namespace platform {

template <class Text>
constexpr Text N_(Text text) {
  return text;
}

}  // namespace platform
