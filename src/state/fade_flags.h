// state/fade_flags.h — the two process-wide flags of every flag-carrying fade controller class.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "state/fade_classes.h"

namespace state {

struct FadeFlagPair {
  bool FadeStart = false;  // fade the picture out
  bool FadeIn = false;     // fade the picture in
};

// The flags belong to the class, not to an object: every controller of one class follows them, and
// they survive scene loads.
class FadeFlags {
 public:
  FadeFlagPair& operator[](FadeClassId id) { return flags_[static_cast<std::size_t>(id)]; }
  const FadeFlagPair& operator[](FadeClassId id) const { return flags_[static_cast<std::size_t>(id)]; }
  // Null for a name that is not a flag-carrying class.
  FadeFlagPair* find(std::string_view className);

  void clear(FadeClassId id) { (*this)[id] = {}; }
  // What a page advance clears: every class but Sora2Fade.
  void clearForPageAdvance();

  // fn(className, flags) for every class with at least one flag set, in table order.
  template <class Fn>
  void forEachSet(Fn fn) const {
    for (std::size_t i = 0; i < flags_.size(); ++i)
      if (flags_[i].FadeStart || flags_[i].FadeIn) fn(kFadeClasses[i].name, flags_[i]);
  }

 private:
  std::array<FadeFlagPair, kFadeClasses.size()> flags_{};
};

}  // namespace state
