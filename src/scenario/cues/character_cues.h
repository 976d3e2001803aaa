// scenario/cues/character_cues.h — the sprite fade cues of KFade1 and KFade2: the side characters in every
// route, then the heroines' sprite groups, cued by the plain "S" and "E" in the heroine routes and by
// numbered words in routes 6 to 8.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "scenario/cues/cue_word.h"
#include "scenario/entity_sheet.h"
#include "state/fade_flags.h"
#include "state/route_numbers.h"

namespace scenario {

// The controller classes one cue word drives together; Moeko has the most, three.
class FadeClassGroup {
 public:
  consteval FadeClassGroup() = default;
  consteval FadeClassGroup(std::initializer_list<std::string_view> classNames) {
    if (classNames.size() > ids_.size()) throw "too many classes for one cue";
    for (std::string_view name : classNames) ids_[size_++] = fadeClassNamed(name);
  }

  constexpr std::span<const state::FadeClassId> classes() const { return {ids_.data(), size_}; }

 private:
  std::array<state::FadeClassId, 3> ids_{};
  std::size_t size_ = 0;
};

inline constexpr auto kSideCharacterCues = std::to_array<FadeCue>({
    {"Mi", "MisatoFade1"},
    {"Ma", "MasterFade1"},
    {"Y", "YukimaruFade1"},
});

// What the plain "S" and "E" drive, by field.
struct RouteSpriteCues {
  FadeClassGroup kfade1;
  FadeClassGroup kfade2;
};

// By route number, 0 to 5; the prologue has no heroine sprites to fade.
inline constexpr std::array<RouteSpriteCues, 6> kRouteSpriteCues = {{
    {},
    {{"MatsuriFade1"}, {"MatsuriFade2"}},
    {{"MihomiFade1"}, {"MihomiFade2"}},
    {{"MoekoFade1", "MoekoFade3"}, {"MoekoFade2"}},
    {{"AyumeFade1"}, {"AyumeFade2"}},
    {{"NeneneFade1"}, {"NeneneFade2"}},
}};

// Routes 6 to 8 show any heroine, so their words name her by route number and fade all her groups.
struct HeroineCue {
  std::string_view stem;
  FadeClassGroup fades;
};

inline constexpr auto kHeroineCues = std::to_array<HeroineCue>({
    {"1", {"MatsuriFade1", "MatsuriFade2"}},
    {"2", {"MihomiFade1", "MihomiFade2"}},
    {"3", {"MoekoFade1", "MoekoFade2", "MoekoFade3"}},
    {"4", {"AyumeFade1", "AyumeFade2"}},
    {"5", {"NeneneFade1", "NeneneFade2"}},
});

constexpr bool usesHeroineCues(int route) {
  return route >= state::kTEA && route <= state::kGRD;
}

inline void raiseFlags(const FadeClassGroup& group, CueEnding ending, state::FadeFlags& flags) {
  for (state::FadeClassId fade : group.classes()) raiseFlag(flags[fade], ending);
}

inline void applySideCharacterCue(const FadeCue& side, std::string_view word, state::FadeFlags& flags) {
  const std::optional<CueWord> cue = splitCueWord(word);
  if (cue && cue->stem == side.stem) raiseFlag(flags[side.fade], cue->ending);
}

inline void applyRouteSpriteCue(const FadeClassGroup& group, std::string_view word, state::FadeFlags& flags) {
  const std::optional<CueWord> cue = splitCueWord(word);
  if (cue && cue->stem.empty()) raiseFlags(group, cue->ending, flags);
}

inline void applyHeroineCue(std::string_view word, state::FadeFlags& flags) {
  const std::optional<CueWord> cue = splitCueWord(word);
  if (!cue) return;
  for (const HeroineCue& heroine : kHeroineCues) {
    if (heroine.stem == cue->stem) {
      raiseFlags(heroine.fades, cue->ending, flags);
      return;
    }
  }
}

inline void applyCharacterCues(const Param& row, int route, state::FadeFlags& flags) {
  for (const FadeCue& side : kSideCharacterCues) {
    applySideCharacterCue(side, row.KFade1, flags);
    applySideCharacterCue(side, row.KFade2, flags);
  }
  if (route >= 0 && static_cast<std::size_t>(route) < kRouteSpriteCues.size()) {
    applyRouteSpriteCue(kRouteSpriteCues[route].kfade1, row.KFade1, flags);
    applyRouteSpriteCue(kRouteSpriteCues[route].kfade2, row.KFade2, flags);
  } else if (usesHeroineCues(route)) {
    applyHeroineCue(row.KFade1, flags);
    applyHeroineCue(row.KFade2, flags);
  }
}

}  // namespace scenario
