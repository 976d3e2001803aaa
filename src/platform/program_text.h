// platform/program_text.h — the mark on a text of the program's own, written in Japanese: the
// catalogue's template is made from the marked texts (po/), and each is drawn in the reader's language
// (translation.h). It changes nothing where it stands.
#pragma once

namespace platform {

template <class Text>
constexpr Text N_(Text text) {
  return text;
}

}  // namespace platform
