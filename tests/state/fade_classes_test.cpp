// The flag-carrying fade classes as data, and the flags a page advance clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/flag_fade.h"
#include "runner/headless_session.h"
#include "state/fade_flags.h"
#include "support/temp_content.h"

namespace {

using state::FadeClassId;
using state::fadeClassId;
using state::FadeRule;
using state::kFadeClasses;

// Pins positions where the naming changes, since a class id is its index here. An entry inserted
// or moved in the middle shifts the later ones and fails at least one line.
TEST(FadeClasses, ListTheClassesInTableOrderFromHFade01ToYukimaruFade1) {
  EXPECT_EQ(kFadeClasses.front().name, "HFade01");
  EXPECT_EQ(kFadeClasses[28].name, "HFade29");
  EXPECT_EQ(kFadeClasses[29].name, "HFade03_2");
  EXPECT_EQ(kFadeClasses[42].name, "Sora2Fade");
  EXPECT_EQ(kFadeClasses[71].name, "HFadeday4");
  EXPECT_EQ(kFadeClasses[72].name, "CG7Fade");
  EXPECT_EQ(kFadeClasses.back().name, "YukimaruFade1");
}

// The table holds 88 classes, so the sprite fades are indexes 72 to 87, starting at CG7Fade.
TEST(FadeClasses, TheLast16AreSpriteFadesAndAllOthersPictureFades) {
  for (std::size_t i = 0; i < kFadeClasses.size(); ++i)
    EXPECT_EQ(kFadeClasses[i].rule, i < 72 ? FadeRule::Picture : FadeRule::Sprite) << kFadeClasses[i].name;
}

TEST(FadeClasses, AreLookedUpByExactCaseSensitiveName) {
  // Holds the lookup to being usable in constant expressions; if it stops being constexpr, this
  // file no longer compiles.
  static_assert(fadeClassId("HFade01") == FadeClassId{0});
  EXPECT_EQ(fadeClassId("HFade09_3"), FadeClassId{32});
  EXPECT_EQ(fadeClassId("MoekoFade3"), FadeClassId{80});
  // Near misses: wrong case, a missing zero, a number past HFade29, and components that carry no
  // flags.
  for (const char* unknown : {"hfade01", "HFade1", "HFade30", "Fade", "FadeOut", "MovieGo", ""})
    EXPECT_EQ(fadeClassId(unknown), std::nullopt) << unknown;
  // Looking up each name must lead back to its own index, which also fails if two entries share a
  // name.
  for (std::size_t i = 0; i < kFadeClasses.size(); ++i)
    EXPECT_EQ(fadeClassId(kFadeClasses[i].name), static_cast<FadeClassId>(i));
}

TEST(FadeFlags, FindGivesTheFlagsOfANamedClassAndNullForAnyOtherName) {
  state::FadeFlags flags;
  // find returns a pointer into flags itself, so the write shows through operator[] below.
  flags.find("HFadeaka")->FadeIn = true;
  EXPECT_TRUE(flags[*fadeClassId("HFadeaka")].FadeIn);
  EXPECT_EQ(flags.find("HFadeAka"), nullptr);
}

TEST(FadeFlags, APageAdvanceClearsBothFlagsOfEveryClassButSora2Fade) {
  state::FadeFlags flags;
  // Every flag is raised first, so one the page advance misses stays visible.
  for (const auto& c : kFadeClasses) *flags.find(c.name) = {true, true};
  flags.clearForPageAdvance();
  int cleared = 0;
  for (const auto& c : kFadeClasses) {
    const auto& pair = *flags.find(c.name);
    bool kept = c.name == "Sora2Fade";
    EXPECT_EQ(pair.FadeStart, kept) << c.name;
    EXPECT_EQ(pair.FadeIn, kept) << c.name;
    cleared += kept ? 0 : 1;
  }
  // All 88 classes less Sora2Fade; the count also catches a change in the table's size.
  EXPECT_EQ(cleared, 87);
}

TEST(FadeFlags, ClearResetsOneClassOnly) {
  state::FadeFlags flags;
  *flags.find("HFade21") = {true, true};
  *flags.find("HFade22") = {false, true};
  // The neighbouring class is raised too, so a clear that reaches beyond its own id would show.
  flags.clear(*fadeClassId("HFade21"));
  EXPECT_FALSE(flags.find("HFade21")->FadeStart);
  EXPECT_FALSE(flags.find("HFade21")->FadeIn);
  EXPECT_TRUE(flags.find("HFade22")->FadeIn);
}

TEST(FadeFlags, ForEachSetVisitsTheClassesWithAFlagSetInTableOrder) {
  state::FadeFlags flags;
  // Flags are raised out of table order on purpose: MasterFade1 comes first here but last in the
  // result.
  flags.find("MasterFade1")->FadeStart = true;
  flags.find("HFade02")->FadeIn = true;
  flags.find("Sora2Fade")->FadeIn = true;
  std::vector<std::string> seen;
  flags.forEachSet([&](std::string_view name, const state::FadeFlagPair& pair) {
    seen.push_back(std::string(name) + (pair.FadeStart ? " start" : "") + (pair.FadeIn ? " in" : ""));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"HFade02 in", "Sora2Fade in", "MasterFade1 start"}));
}

TEST(FadeRegistration, EveryClassNameIsASceneComponentTypeCarryingItsClass) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  game::ProgramOptions options;
  options.contentDir = content.dir();
  runner::HeadlessSession session(options);
  for (std::size_t i = 0; i < kFadeClasses.size(); ++i) {
    auto component = session.program().components().create(kFadeClasses[i].name);
    auto* fade = dynamic_cast<effects::FlagFade*>(component.get());
    // Stops the test on null, as the next line dereferences the pointer.
    ASSERT_NE(fade, nullptr) << kFadeClasses[i].name;
    EXPECT_EQ(fade->classId(), static_cast<FadeClassId>(i));
  }
  // These names have no class id, yet they must still create a component.
  for (const char* name : {"Fade", "FadeOut", "MovieGo"})
    EXPECT_NE(session.program().components().create(name), nullptr) << name;
}

}  // namespace
