/*
 * Reaches flag pairs by class name or in bulk.
 */
#include "state/fade_flags.h"

namespace state {

FadeFlagPair* FadeFlags::find(std::string_view className) {
  auto id = fadeClassId(className);
  return id ? &(*this)[*id] : nullptr;
}

void FadeFlags::clearForPageAdvance() {
  // Evaluated at compile time: removing Sora2Fade from the table stops the build.
  constexpr FadeClassId kKept = *fadeClassId("Sora2Fade");
  for (std::size_t i = 0; i < flags_.size(); ++i)
    if (static_cast<FadeClassId>(i) != kKept) flags_[i] = {};
}

}  // namespace state
