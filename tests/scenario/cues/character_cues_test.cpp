// Character fade cues: the side characters in every route, then the heroines' sprite groups — by the plain
// "S" and "E" in routes 1 to 5, by numbered words in routes 6 to 8.
//
// The step would be skipped if KFade1 held no string at all, but a row always holds one, possibly empty,
// so there is no such row to test; an empty KFade1 is tested instead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scenario/cues/character_cues.h"
#include "state/fade_flags.h"
#include "support/raised_flags.h"

namespace {

using scenario::Param;
using testing_support::raisedFlags;

// Every raised flag as "Class.Flag", so a case states the whole flag set after the cue.
std::vector<std::string> afterCharacterCues(int route, std::string_view kfade1, std::string_view kfade2) {
  Param row;
  row.KFade1 = kfade1;
  row.KFade2 = kfade2;
  state::FadeFlags flags;
  scenario::applyCharacterCues(row, route, flags);
  return raisedFlags(flags);
}

struct CharacterCueCase {
  int route;
  std::string_view kfade1;
  std::string_view kfade2;
  std::vector<std::string> raised;
};

TEST(CharacterCues, RaiseTheFlagOfTheirEndingOnEveryClassTheyDrive) {
  const CharacterCueCase cases[] = {
      {1, "S", "E", {"MatsuriFade1.FadeIn", "MatsuriFade2.FadeStart"}},
      {2, "S", "E", {"MihomiFade1.FadeIn", "MihomiFade2.FadeStart"}},
      {3, "S", "E", {"MoekoFade1.FadeIn", "MoekoFade3.FadeIn", "MoekoFade2.FadeStart"}},
      {3, "E", "", {"MoekoFade1.FadeStart", "MoekoFade3.FadeStart"}},
      {4, "E", "S", {"AyumeFade1.FadeStart", "AyumeFade2.FadeIn"}},
      {5, "S", "E", {"NeneneFade1.FadeIn", "NeneneFade2.FadeStart"}},
      // Side characters, in either field and every route.
      {1, "", "MiS", {"MisatoFade1.FadeIn"}},
      {3, "bg01S", "MiS", {"MisatoFade1.FadeIn"}},
      {0, "MaE", "", {"MasterFade1.FadeStart"}},
      {8, "YE", "MaS", {"MasterFade1.FadeIn", "YukimaruFade1.FadeStart"}},
      {6, "MiE", "YS", {"MisatoFade1.FadeStart", "YukimaruFade1.FadeIn"}},
      {3, "S", "MaS", {"MoekoFade1.FadeIn", "MoekoFade3.FadeIn", "MasterFade1.FadeIn"}},
      {2, "MiS", "MiE", {"MisatoFade1.FadeStart", "MisatoFade1.FadeIn"}},
      // Numbered words, in either field, on all of the heroine's groups.
      {7, "3S", "", {"MoekoFade1.FadeIn", "MoekoFade2.FadeIn", "MoekoFade3.FadeIn"}},
      {3, "3S", "", {}},
      {6,
       "1S",
       "1E",
       {"MatsuriFade1.FadeStart", "MatsuriFade1.FadeIn", "MatsuriFade2.FadeStart", "MatsuriFade2.FadeIn"}},
      {8, "", "5E", {"NeneneFade1.FadeStart", "NeneneFade2.FadeStart"}},
      {6,
       "2S",
       "4E",
       {"MihomiFade1.FadeIn", "MihomiFade2.FadeIn", "AyumeFade1.FadeStart", "AyumeFade2.FadeStart"}},
      {7, "MiS", "1E", {"MatsuriFade1.FadeStart", "MatsuriFade2.FadeStart", "MisatoFade1.FadeIn"}},
      // Exact, case-sensitive words only.
      {1, "s", "e", {}},
      {1, "SS", "ES", {}},
      {6, "1s", "6S", {}},
      {1, "mis", "MIS", {}},
      {1, "Mi", "Y", {}},
      {9, "S", "1S", {}},
      {-1, "S", "1S", {}},
  };
  for (const CharacterCueCase& c : cases) {
    EXPECT_THAT(afterCharacterCues(c.route, c.kfade1, c.kfade2), testing::UnorderedElementsAreArray(c.raised))
        << "route " << c.route << ", \"" << c.kfade1 << "\", \"" << c.kfade2 << '"';
  }
}

TEST(CharacterCues, PlainWordsDoNothingInThePrologueAndRoutes6To8) {
  for (int route : {0, 6, 7, 8}) {
    for (std::string_view word : {"S", "E"}) {
      EXPECT_THAT(afterCharacterCues(route, word, ""), testing::IsEmpty())
          << "route " << route << " " << word;
      EXPECT_THAT(afterCharacterCues(route, "", word), testing::IsEmpty())
          << "route " << route << " " << word;
    }
  }
}

TEST(CharacterCues, NumberedWordsDoNothingInRoutes0To5) {
  for (int route = 0; route <= 5; ++route) {
    for (std::string_view word : {"1S", "1E", "2S", "2E", "3S", "3E", "4S", "4E", "5S", "5E"}) {
      EXPECT_THAT(afterCharacterCues(route, word, ""), testing::IsEmpty())
          << "route " << route << " " << word;
      EXPECT_THAT(afterCharacterCues(route, "", word), testing::IsEmpty())
          << "route " << route << " " << word;
    }
  }
}

}  // namespace
