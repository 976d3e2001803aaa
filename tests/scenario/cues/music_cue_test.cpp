// The BFade word: "S", "E" and "M" ask the BGM player for one operation each; any other word for none.
#include <gtest/gtest.h>

#include <string_view>

#include "scenario/cues/music_cue.h"

namespace {

using scenario::MusicCue;

struct MusicCueCase {
  std::string_view bfade;
  MusicCue cue;
};

TEST(MusicCue, ThreeWordsAndNothingElse) {
  const MusicCueCase cases[] = {
      {"S", MusicCue::FadeIn}, {"E", MusicCue::FadeOut},  {"M", MusicCue::End},   {"", MusicCue::None},
      {"s", MusicCue::None},   {"m", MusicCue::None},     {"SE", MusicCue::None}, {"MM", MusicCue::None},
      {" S", MusicCue::None},  {"bg01S", MusicCue::None},
  };
  for (const MusicCueCase& c : cases) EXPECT_EQ(scenario::musicCue(c.bfade), c.cue) << '"' << c.bfade << '"';
}

}  // namespace
