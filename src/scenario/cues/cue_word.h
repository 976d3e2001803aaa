// scenario/cues/cue_word.h — a fade cue word: the name of what it fades, then "S" (fade in) or "E" (fade
// out), and the tables that pair such names with fade controller classes.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/word_table.h"
#include "state/fade_classes.h"
#include "state/fade_flags.h"

namespace scenario {

enum class CueEnding { FadeIn, FadeOut };

struct CueWord {
  std::string_view stem;  // the word without its ending; empty for the plain "S" and "E"
  CueEnding ending;
};

constexpr std::optional<CueWord> splitCueWord(std::string_view word) {
  if (word.empty()) return std::nullopt;
  const std::string_view stem = word.substr(0, word.size() - 1);
  if (word.back() == 'S') return CueWord{stem, CueEnding::FadeIn};
  if (word.back() == 'E') return CueWord{stem, CueEnding::FadeOut};
  return std::nullopt;
}

// Cues only raise flags; lowering them is the page advance's job.
inline void raiseFlag(state::FadeFlagPair& flags, CueEnding ending) {
  (ending == CueEnding::FadeIn ? flags.FadeIn : flags.FadeStart) = true;
}

// Resolved while compiling, so a misspelt class name in a cue table fails the build.
consteval state::FadeClassId fadeClassNamed(std::string_view className) {
  const std::optional<state::FadeClassId> id = state::fadeClassId(className);
  if (!id) throw "not a flag-carrying fade controller class";
  return *id;
}

// A cue stem that drives one controller class.
struct FadeCue {
  std::string_view stem;
  state::FadeClassId fade;

  consteval FadeCue(std::string_view stem, std::string_view className)
      : stem(stem), fade(fadeClassNamed(className)) {}
};

constexpr std::optional<state::FadeClassId> findFadeCue(std::span<const FadeCue> table,
                                                        std::string_view stem) {
  const std::optional<FadeCue> cue = platform::lookup(table, stem, &FadeCue::stem);
  return cue ? std::optional(cue->fade) : std::nullopt;
}

}  // namespace scenario
