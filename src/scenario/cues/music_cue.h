// scenario/cues/music_cue.h — the BFade word: which operation of the BGM player a row asks for. Only the
// word is read here; the presenter calls the player after the row's music has been switched on.
#pragma once

#include <array>
#include <string_view>

#include "platform/word_table.h"

namespace scenario {

enum class MusicCue { None, FadeIn, FadeOut, End };

struct MusicCueWord {
  std::string_view word;
  MusicCue cue;
};

inline constexpr auto kMusicCues = std::to_array<MusicCueWord>({
    {"S", MusicCue::FadeIn},   // Sound::BGMFadeS
    {"E", MusicCue::FadeOut},  // Sound::BGMFadeE
    {"M", MusicCue::End},      // Sound::DeleteInstance
});

constexpr MusicCue musicCue(std::string_view bfade) {
  const std::optional<MusicCueWord> entry = platform::lookup(kMusicCues, bfade);
  return entry ? entry->cue : MusicCue::None;
}

}  // namespace scenario
