// Picture fade cues: HFade1 and HFade2 share one table of 59 pictures, each with an "S" and an "E" word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/cues/picture_cues.h"
#include "state/fade_flags.h"
#include "support/raised_flags.h"

namespace {

using scenario::Param;
using testing_support::raisedFlags;

// Every raised flag as "Class.Flag", so a case states the whole flag set after the cue.
std::vector<std::string> afterPictureCues(std::string_view hfade1, std::string_view hfade2) {
  // Row and flags are new on each call, so nothing raised by one case can leak into the next.
  Param row;
  row.HFade1 = hfade1;
  row.HFade2 = hfade2;
  state::FadeFlags flags;
  scenario::applyPictureCues(row, flags);
  return raisedFlags(flags);
}

// The raised list is the complete expected set, not a minimum: a flag left out of it must stay
// down.
struct PictureCueCase {
  std::string_view hfade1;
  std::string_view hfade2;
  std::vector<std::string> raised;
};

// A word is a picture name plus its ending: S raises FadeIn and E raises FadeStart, so "bg05S"
// gives HFade05.FadeIn. The whole name must match, which keeps CG7 apart from CG7_2. The two
// fields are independent, so bg12S with bg12E raises both flags of HFade12.
TEST(PictureCues, RaiseTheFlagOfTheirEndingOnThePicturesClass) {
  const PictureCueCase cases[] = {
      {"bg05S", "bg06E", {"HFade05.FadeIn", "HFade06.FadeStart"}},
      {"", "kuroE", {"HFadekuro.FadeStart"}},
      {"bg17_2E", "", {"HFade17_2.FadeStart"}},
      {"f11S", "", {"HFadef1.FadeIn"}},
      // One per kind of picture, with both endings.
      {"bg01S", "bg29E", {"HFade01.FadeIn", "HFade29.FadeStart"}},
      {"bg09_3E", "bg03_2S", {"HFade03_2.FadeIn", "HFade09_3.FadeStart"}},
      {"ic1S", "f11E", {"HFadef1.FadeStart", "HFadeic1.FadeIn"}},
      {"siroS", "akaE", {"HFadesiro.FadeIn", "HFadeaka.FadeStart"}},
      {"blood2S", "blood3E", {"HFadeiBlood2.FadeIn", "HFadeiBlood3.FadeStart"}},
      {"okotowari1S", "okotowari4E", {"OwariFade1.FadeIn", "OwariFade4.FadeStart"}},
      {"day3E", "day4S", {"HFadeday3.FadeStart", "HFadeday4.FadeIn"}},
      {"CG7S", "CG7_2E", {"CG7Fade.FadeIn", "CG7_2Fade.FadeStart"}},
      {"CG7_2S", "CG7E", {"CG7Fade.FadeStart", "CG7_2Fade.FadeIn"}},
      {"bg12S", "bg12E", {"HFade12.FadeStart", "HFade12.FadeIn"}},
      // The overlay f1 by its own name, and words of no picture in the table.
      {"f1S", "f1E", {}},
      {"f2S", "f10E", {}},
      {"ic2S", "ic5E", {}},
      {"bgS", "Sora2E", {}},
      {"bg30S", "bg1E", {}},
      {"bg17_3S", "okotowari5E", {}},
      {"BG01S", "bg01s", {}},
      {"Kuro", "kuro", {}},
      {"S", "E", {}},
      {"", "", {}},
  };
  for (const PictureCueCase& c : cases) {
    // Order is ignored because it need not follow the fields; a missing, extra or repeated flag
    // still fails.
    EXPECT_THAT(afterPictureCues(c.hfade1, c.hfade2), testing::UnorderedElementsAreArray(c.raised))
        << '"' << c.hfade1 << "\", \"" << c.hfade2 << '"';
  }
}

// Both names are stored because one does not always follow from the other: okotowari1 drives
// OwariFade1.
struct Picture {
  std::string name;
  std::string fadeClass;
};

// The pictures and their classes by the naming rule, independently of the table under test.
std::vector<Picture> everyCuedPicture() {
  // The groups below add up to 29 + 12 + 1 + 4 + 3 + 4 + 4 + 2 = 59 pictures.
  std::vector<Picture> pictures;
  auto add = [&](std::string name, std::string fadeClass) { pictures.push_back({name, fadeClass}); };
  for (int n = 1; n <= 29; ++n) {
    // Room for two digits and the terminating zero, which is enough up to 29; a three-digit number
    // would be cut short.
    char number[3];
    // The zero padding matters: picture 1 is "bg01", and "bg1" is not a word of the table.
    std::snprintf(number, sizeof number, "%02d", n);
    add(std::string("bg") + number, std::string("HFade") + number);
  }
  for (std::string variant :
       {"03_2", "06_2", "09_2", "09_3", "11_2", "11_3", "12_2", "14_2", "17_2", "26_2", "27_2", "28_2"})
    add("bg" + variant, "HFade" + variant);
  // The picture word has one more digit than its class: f11 drives HFadef1, and the word "f1S"
  // raises nothing.
  add("f11", "HFadef1");
  for (std::string overlay : {"ic1", "kuro", "siro", "aka"}) add(overlay, "HFade" + overlay);
  // The class name has an extra i before Blood that the picture word lacks.
  for (std::string n : {"1", "2", "3"}) add("blood" + n, "HFadeiBlood" + n);
  for (std::string n : {"1", "2", "3", "4"}) add("okotowari" + n, "OwariFade" + n);
  for (std::string n : {"1", "2", "3", "4"}) add("day" + n, "HFadeday" + n);
  // Here "Fade" follows the picture name instead of coming before it.
  add("CG7", "CG7Fade");
  add("CG7_2", "CG7_2Fade");
  return pictures;
}

// 59 pictures with two endings make the 118 words, and each is tried in both fields with the other
// left empty.
TEST(PictureCues, EachOfThe118WordsRaisesExactlyOneFlagInEitherField) {
  const std::vector<Picture> pictures = everyCuedPicture();
  ASSERT_EQ(pictures.size(), 59u);
  // The loop walks only the list built above, so a surplus entry in the real table would go unseen
  // without this size check.
  ASSERT_EQ(scenario::kPictureCues.size(), pictures.size());
  for (const Picture& picture : pictures) {
    // Comparing whole one-element lists proves both that the right flag went up and that no other
    // did.
    const std::vector<std::string> fadeIn = {picture.fadeClass + ".FadeIn"};
    const std::vector<std::string> fadeOut = {picture.fadeClass + ".FadeStart"};
    EXPECT_EQ(afterPictureCues(picture.name + "S", ""), fadeIn) << picture.name << "S in HFade1";
    EXPECT_EQ(afterPictureCues("", picture.name + "S"), fadeIn) << picture.name << "S in HFade2";
    EXPECT_EQ(afterPictureCues(picture.name + "E", ""), fadeOut) << picture.name << "E in HFade1";
    EXPECT_EQ(afterPictureCues("", picture.name + "E"), fadeOut) << picture.name << "E in HFade2";
  }
}

// Raising FadeIn must not lower a FadeStart that is already up on the same class, nor touch
// another class.
TEST(PictureCues, OnlyEverRaiseFlags) {
  Param row;
  row.HFade1 = "bg01S";
  state::FadeFlags flags;
  // HFade01 gets the flag opposite to the one its cue raises, and HFade02 is not named by the row
  // at all; both must survive the call.
  flags.find("HFade01")->FadeStart = true;
  flags.find("HFade02")->FadeIn = true;
  scenario::applyPictureCues(row, flags);
  EXPECT_THAT(raisedFlags(flags),
              testing::UnorderedElementsAre("HFade01.FadeStart", "HFade01.FadeIn", "HFade02.FadeIn"));
}

}  // namespace
