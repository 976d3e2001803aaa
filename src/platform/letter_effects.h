// platform/letter_effects.h — the two effects a label's letters can be drawn with. Letters are counted
// in UTF-16 units of the shown text, line breaks included, as the renderer draws them.
#pragma once

#include <cstdint>

#include "platform/component.h"

namespace platform {

// Only letters 0 to count - 1 are drawn while it is on.
class LetterLimit final : public ComponentOf<LetterLimit> {
 public:
  int count = 0;
};

// The letter at `index` is drawn with `opacity` (0–255) while it is on; the others as usual.
class LetterOpacity final : public ComponentOf<LetterOpacity> {
 public:
  int index = 0;
  std::uint8_t opacity = 255;
};

}  // namespace platform
