// scenario/cues/picture_cues.h — the picture fade cues of HFade1 and HFade2: one table for both fields and
// every route, one picture per line, each cued by its name with "S" or "E".
#pragma once

#include <array>
#include <cstddef>

#include "scenario/cues/cue_word.h"
#include "scenario/entity_sheet.h"
#include "state/fade_flags.h"

namespace scenario {

inline constexpr auto kPictureCues = std::to_array<FadeCue>({
    // Backgrounds Haikei01 … Haikei29, then the variants with a suffix.
    {"bg01", "HFade01"},
    {"bg02", "HFade02"},
    {"bg03", "HFade03"},
    {"bg04", "HFade04"},
    {"bg05", "HFade05"},
    {"bg06", "HFade06"},
    {"bg07", "HFade07"},
    {"bg08", "HFade08"},
    {"bg09", "HFade09"},
    {"bg10", "HFade10"},
    {"bg11", "HFade11"},
    {"bg12", "HFade12"},
    {"bg13", "HFade13"},
    {"bg14", "HFade14"},
    {"bg15", "HFade15"},
    {"bg16", "HFade16"},
    {"bg17", "HFade17"},
    {"bg18", "HFade18"},
    {"bg19", "HFade19"},
    {"bg20", "HFade20"},
    {"bg21", "HFade21"},
    {"bg22", "HFade22"},
    {"bg23", "HFade23"},
    {"bg24", "HFade24"},
    {"bg25", "HFade25"},
    {"bg26", "HFade26"},
    {"bg27", "HFade27"},
    {"bg28", "HFade28"},
    {"bg29", "HFade29"},
    {"bg03_2", "HFade03_2"},
    {"bg06_2", "HFade06_2"},
    {"bg09_2", "HFade09_2"},
    {"bg09_3", "HFade09_3"},
    {"bg11_2", "HFade11_2"},
    {"bg11_3", "HFade11_3"},
    {"bg12_2", "HFade12_2"},
    {"bg14_2", "HFade14_2"},
    {"bg17_2", "HFade17_2"},
    {"bg26_2", "HFade26_2"},
    {"bg27_2", "HFade27_2"},
    {"bg28_2", "HFade28_2"},
    // The first overlay is cued as "f11": its bare name followed by the ending is no cue.
    {"f11", "HFadef1"},
    {"ic1", "HFadeic1"},
    {"kuro", "HFadekuro"},
    {"siro", "HFadesiro"},
    {"aka", "HFadeaka"},
    {"blood1", "HFadeiBlood1"},
    {"blood2", "HFadeiBlood2"},
    {"blood3", "HFadeiBlood3"},
    {"okotowari1", "OwariFade1"},
    {"okotowari2", "OwariFade2"},
    {"okotowari3", "OwariFade3"},
    {"okotowari4", "OwariFade4"},
    {"day1", "HFadeday1"},
    {"day2", "HFadeday2"},
    {"day3", "HFadeday3"},
    {"day4", "HFadeday4"},
    {"CG7", "CG7Fade"},
    {"CG7_2", "CG7_2Fade"},
});

namespace detail {
constexpr bool pictureCuesAreUnique() {
  for (std::size_t i = 0; i < kPictureCues.size(); ++i)
    for (std::size_t j = i + 1; j < kPictureCues.size(); ++j)
      if (kPictureCues[i].stem == kPictureCues[j].stem || kPictureCues[i].fade == kPictureCues[j].fade)
        return false;
  return true;
}
}  // namespace detail

static_assert(kPictureCues.size() == 59 && 2 * kPictureCues.size() == 118, "59 pictures, 118 words");
static_assert(detail::pictureCuesAreUnique(), "each picture and each class is cued by one line");

inline void applyPictureCue(std::string_view word, state::FadeFlags& flags) {
  const std::optional<CueWord> cue = splitCueWord(word);
  if (!cue) return;
  if (const auto fade = findFadeCue(kPictureCues, cue->stem)) raiseFlag(flags[*fade], cue->ending);
}

inline void applyPictureCues(const Param& row, state::FadeFlags& flags) {
  if (row.HFade1.empty() && row.HFade2.empty()) return;
  applyPictureCue(row.HFade1, flags);
  applyPictureCue(row.HFade2, flags);
}

}  // namespace scenario
