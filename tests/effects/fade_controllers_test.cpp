// The fade controllers through the real engine: timelines of the tint they write, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/flag_fade.h"
#include "platform/image.h"
#include "runner/headless_session.h"
#include "state/fade_flags.h"
#include "support/temp_content.h"

namespace {

// Exact in binary, so every time and opacity below compares exactly.
constexpr double kDt = 0.25;

// One controller "Fader" tinting the picture "Haikei01", in a scene loaded on the first frame.
class FadeStage {
 public:
  // The picture text is spliced into the object list as it stands, so it may hold several objects
  // separated by commas. No frame runs here, which leaves tests time to set flags before the scene
  // loads and its controllers start.
  explicit FadeStage(const std::string& controller, const std::string& picture = R"({"name": "Haikei01",
      "image": {"style": "background"}})") {
    content.scene("Start", R"({"objects": [)" + picture + R"(, {"name": "Fader", "components": [)" +
                               controller + "]}]}");
    game::ProgramOptions options;
    options.contentDir = content.dir();
    session = std::make_unique<runner::HeadlessSession>(options);
  }

  // The class name must be one that carries flags. The id is dereferenced unchecked, so a name
  // such as Fade, which has no flag pair, must not be passed.
  state::FadeFlagPair& flags(const char* className) {
    return session->state().fades[*state::fadeClassId(className)];
  }
  // Call this only after the first frame, which loads the scene, and only for an object that
  // exists; the result of the lookup is dereferenced unchecked.
  platform::GameObject& object(const char* name) { return *session->engine().scene()->findAny(name); }
  // The reference points into the live component, so writing through it changes what the
  // controller sees, and it must not be used once the object is destroyed.
  platform::Color& tint(const char* name = "Haikei01") {
    return object(name).getComponent<platform::Image>()->tint;
  }
  // Runs frames up to and including the one whose time is `seconds`.
  void runUntil(double seconds) {
    while (session->engine().frameCount() == 0 || session->engine().time() < seconds) session->frames(1, kDt);
  }

  // The content is declared before the session, so it is destroyed after it and the folder
  // outlasts the engine that reads from it.
  testing_support::TempContent content;
  std::unique_ptr<runner::HeadlessSession> session;
};

// The last number of alpha is the opacity the controller starts from. It belongs to the controller
// and is separate from the tint the picture has in the scene.
std::string flagFade(const std::string& className, float fadeTime, float startAlpha) {
  return R"({"type": ")" + className + R"(", "fadeObj": "Haikei01", "fadeTime": )" +
         std::to_string(fadeTime) + R"(, "alpha": [1, 1, 1, )" + std::to_string(startAlpha) + "]}";
}

struct Sample {
  double time;
  float opacity;
};

struct FlagFadeCase {
  const char* name;
  const char* className;
  bool FadeStart;
  bool FadeIn;
  std::vector<Sample> samples;
  // GoogleTest calls this for failure messages; without it the case would be printed as raw bytes.
  friend void PrintTo(const FlagFadeCase& c, std::ostream* os) { *os << c.name; }
};

class FlagFadeTimeline : public testing::TestWithParam<FlagFadeCase> {};

TEST_P(FlagFadeTimeline, TintsThePictureWhiteWithTheOpacityOfTheRule) {
  const auto& c = GetParam();
  FadeStage stage(flagFade(c.className, 2, 0));
  // The flags are set before the first frame, so the fade counts from time 0 and the sample times
  // are also the elapsed times.
  stage.flags(c.className) = {c.FadeStart, c.FadeIn};
  // The samples must be in ascending order, since the stage can only run forward.
  for (const auto& [time, opacity] : c.samples) {
    stage.runUntil(time);
    EXPECT_EQ(stage.tint(), platform::Color::white(opacity)) << "at " << time << " s";
    // The controller keeps the same opacity in its own alpha field, including values that have run
    // below 0.
    EXPECT_EQ(stage.object("Fader").getComponent<effects::FlagFade>()->alpha.a, opacity) << "at " << time;
  }
}

// With a fade time of 2, the opacity is time / 2, so 0.5 s gives 0.25. It is held at 1 from 2 s
// on.
const std::vector<Sample> kRising = {{0, 0}, {0.5, 0.25}, {1, 0.5}, {2, 1}, {3, 1}};
// Falling is 1 - time / 2 and has no lower stop, so 3 s gives -0.5. It begins at 1 even though the
// controller is authored with a start opacity of 0.
const std::vector<Sample> kFalling = {{0, 1}, {1, 0.5}, {2, 0}, {3, -0.5}};

// When both flags are set, FadeStart wins and the opacity falls, for both kinds of class.
INSTANTIATE_TEST_SUITE_P(
    FadeTime2, FlagFadeTimeline,
    testing::Values(FlagFadeCase{"PictureFadeIn", "HFade01", false, true, kRising},
                    FlagFadeCase{"SpriteFadeIn", "MatsuriFade1", false, true, kRising},
                    FlagFadeCase{"PictureFadeStart", "HFadeday2", true, false, kFalling},
                    FlagFadeCase{"SpriteFadeStart", "CG7_2Fade", true, false, kFalling},
                    FlagFadeCase{"PictureBothFlagsFadeOut", "OwariFade3", true, true, kFalling},
                    FlagFadeCase{"SpriteBothFlagsFadeOut", "MasterFade1", true, true, kFalling}),
    [](const auto& info) { return std::string(info.param.name); });

// The two kinds of class give the same timeline while fading in and differ only afterwards, in
// whether the finished fade goes on writing its tint.
struct AfterFadeInCase {
  const char* className;
  bool keepsWriting;
  friend void PrintTo(const AfterFadeInCase& c, std::ostream* os) { *os << c.className; }
};

class AfterFadeIn : public testing::TestWithParam<AfterFadeInCase> {};

TEST_P(AfterFadeIn, APictureStopsWritingWhileASpriteIsHeldAtFullOpacity) {
  auto [className, keepsWriting] = GetParam();
  FadeStage stage(flagFade(className, 2, 0));
  stage.flags(className).FadeIn = true;
  stage.runUntil(2);
  stage.tint() = platform::Color::white(0.25f);  // anything the controller would overwrite
  stage.runUntil(3);
  // The controller's own alpha stays at 1 for both kinds, so the tint alone tells whether it is
  // still being written.
  EXPECT_EQ(stage.object("Fader").getComponent<effects::FlagFade>()->alpha.a, 1.0f);
  EXPECT_EQ(stage.tint().a, keepsWriting ? 1.0f : 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Rules, AfterFadeIn,
                         testing::Values(AfterFadeInCase{"HFade09_3", false},
                                         AfterFadeInCase{"HFadekuro", false},
                                         AfterFadeInCase{"NeneneFade2", true},
                                         AfterFadeInCase{"CG7Fade", true}),
                         testing::PrintToStringParamName());

// Half opacity is neither the start nor the end of a fade, so a controller that wrote either value
// would be noticed.
constexpr const char* kHalfVisible = R"({"name": "Haikei01", "image": {"tint": [1, 1, 1, 0.5]}})";

TEST(FlagFade, APictureFadeStartingOpaqueWithFadeInWritesNothing) {
  // A start opacity of 1 means the fade in is already complete. A picture class stops writing at
  // that point, so the scene's 0.5 survives.
  FadeStage stage(flagFade("HFade05", 2, 1), kHalfVisible);
  stage.flags("HFade05").FadeIn = true;
  stage.runUntil(1);
  EXPECT_EQ(stage.tint(), platform::Color::white(0.5f));
}

TEST(FlagFade, ASpriteFadeInIsTransparentInItsFirstFrameThoughAuthoredOpaque) {
  FadeStage stage(flagFade("AyumeFade1", 2, 0), R"({"name": "Haikei01", "image": {"tint": [1, 1, 1, 1]}})");
  stage.flags("AyumeFade1").FadeIn = true;
  // One frame is enough: the opaque tint from the scene must be replaced in the very frame that
  // loads it, or the picture would flash before fading in.
  stage.session->frames(1, kDt);
  EXPECT_EQ(stage.tint().a, 0.0f);
}

TEST(FlagFade, WithoutFlagsLeavesTheTintTheSceneGives) {
  for (const char* className : {"HFade01", "MihomiFade2"}) {
    FadeStage stage(flagFade(className, 2, 0), kHalfVisible);
    stage.runUntil(1);
    EXPECT_EQ(stage.tint(), platform::Color::white(0.5f)) << className;
  }
}

TEST(FlagFade, FlagsClearedMidFadeLeaveTheTintWhereItIs) {
  for (const char* className : {"HFade12_2", "MoekoFade2"}) {
    FadeStage stage(flagFade(className, 2, 0));
    stage.flags(className).FadeIn = true;
    stage.runUntil(1);
    // Halfway through the 2 s fade the opacity is 0.5. With both flags cleared the controller
    // neither finishes the fade nor restores the tint, so the value is the same 2 s later.
    stage.session->state().fades.clearForPageAdvance();
    stage.runUntil(3);
    EXPECT_EQ(stage.tint().a, 0.5f) << className;
  }
}

TEST(FlagFade, EveryObjectOfAClassFollowsItsFlagsAndOneWithoutAFadeObjTintsItself) {
  // One flag pair drives both controllers, each at its own pace: after 0.5 s the 2 s fade is at
  // 0.25 and the 1 s fade at 0.5. The second gives no alpha either and still rises from 0.
  FadeStage stage(flagFade("HFadef1", 2, 0), R"({"name": "Haikei01", "image": {}},
      {"name": "f1", "image": {}, "components": [{"type": "HFadef1", "fadeTime": 1}]})");
  stage.flags("HFadef1").FadeIn = true;
  stage.runUntil(0.5);
  EXPECT_EQ(stage.tint("Haikei01").a, 0.25f);
  EXPECT_EQ(stage.tint("f1").a, 0.5f);
}

TEST(FlagFade, EverySceneLoadWhileTheFlagsAreSetRestartsTheFade) {
  FadeStage stage(flagFade("HFade21", 2, 0));
  stage.flags("HFade21").FadeIn = true;
  stage.runUntil(1.5);
  stage.session->engine().loadScene("Start");
  stage.session->frames(1, kDt);  // at 1.75 s, the first frame of the new load
  EXPECT_EQ(stage.tint().a, 0.0f);
  // The fade counts from the new load at 1.75 s, so 2.75 s is one second into it: 1 / 2 = 0.5.
  // Counted from the first load it would be complete.
  stage.runUntil(2.75);
  EXPECT_EQ(stage.tint().a, 0.5f);
}

struct CoverCase {
  const char* name;
  const char* controller;
  std::vector<Sample> samples;
  platform::Color colour;  // the tint's colour, its alpha replaced by each sample
  friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

class CoverFadeTimeline : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverFadeTimeline, RunsWheneverItsObjectIsSwitchedOn) {
  const auto& c = GetParam();
  // These controllers have no flags to set; they start with the scene.
  FadeStage stage(c.controller);
  for (const auto& [time, opacity] : c.samples) {
    stage.runUntil(time);
    // The whole colour is compared, not just the opacity, so a cover that fades correctly in the
    // wrong colour fails too.
    auto expected = c.colour;
    expected.a = opacity;
    EXPECT_EQ(stage.tint(), expected) << "at " << time << " s";
  }
}

// Fade falls as 1 - time and runs on below 0, reaching -0.5 at 1.5 s. The other two rise and stop
// at 1: FadeOut is at 0.75 / 1.5 = 0.5 halfway. Fade is given no alpha, so its black comes from
// the controller's default.
INSTANTIATE_TEST_SUITE_P(
    Covers, CoverFadeTimeline,
    testing::Values(
        CoverCase{"FadeAwayIn1Second",
                  R"({"type": "Fade", "fadeObj": "Haikei01", "fadeTime": 1})",
                  {{0, 1}, {0.5, 0.5}, {1, 0}, {1.5, -0.5}},
                  platform::Color::black()},
        CoverCase{"FadeOutDarkensIn1_5Seconds",
                  R"({"type": "FadeOut", "fadeObj": "Haikei01", "fadeTime": 1.5, "alpha": [0, 0, 0, 0]})",
                  {{0, 0}, {0.75, 0.5}, {1.5, 1}, {3, 1}},
                  platform::Color::black()},
        CoverCase{"MovieGoAppearsIn2Seconds",
                  R"({"type": "MovieGo", "fadeObj": "Haikei01", "fadeTime": 2, "alpha": [1, 1, 1, 0]})",
                  {{0, 0}, {1, 0.5}, {2, 1}, {3, 1}},
                  platform::Color::white()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FadeOut, OnceOpaqueLeavesTheCoverAlone) {
  FadeStage stage(R"({"type": "FadeOut", "fadeObj": "Haikei01", "fadeTime": 1, "alpha": [0, 0, 0, 0]})");
  stage.runUntil(1);
  // The fade is complete at 1 s, so this tint must still be there a second later, colour included.
  stage.tint() = platform::Color::white(0.25f);
  stage.runUntil(2);
  EXPECT_EQ(stage.tint(), platform::Color::white(0.25f));
}

struct ZeroLengthCase {
  const char* name;
  const char* type;
  state::FadeFlagPair flags;  // for a flag-carrying class
  // The opacity at the end of the fade, which a zero or negative length must show from the first
  // frame on.
  float opacity;
  friend void PrintTo(const ZeroLengthCase& c, std::ostream* os) { *os << c.name; }
};

// The fade time is passed as text and goes into the JSON unchanged, so a case can give 0 or -1
// exactly as a content file would.
std::string controllerOf(const char* type, const char* fadeTime) {
  return std::string(R"({"type": ")") + type + R"(", "fadeObj": "Haikei01", "fadeTime": )" + fadeTime +
         R"(, "alpha": [1, 1, 1, 0]})";
}

class ZeroLengthFade : public testing::TestWithParam<ZeroLengthCase> {};

TEST_P(ZeroLengthFade, IsCompleteAtOnceAndNeverWritesANaN) {
  const auto& c = GetParam();
  // Dividing by a length of 0 in the first frame would be 0 / 0, a NaN. A length of -1 would make
  // the progress negative and run the fade the wrong way.
  for (const char* fadeTime : {"0", "-1"}) {
    FadeStage stage(controllerOf(c.type, fadeTime));
    if (auto id = state::fadeClassId(c.type)) stage.session->state().fades[*id] = c.flags;
    // The second time checks that the end value is held: a falling fade stays at 0 here instead of
    // going on below it.
    for (double time : {0.0, 1.0}) {
      stage.runUntil(time);
      EXPECT_FALSE(std::isnan(stage.tint().a)) << fadeTime << " at " << time;
      EXPECT_EQ(stage.tint().a, c.opacity) << fadeTime << " at " << time;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Controllers, ZeroLengthFade,
                         testing::Values(ZeroLengthCase{"PictureFadeIn", "HFade01", {false, true}, 1},
                                         ZeroLengthCase{"PictureFadeStart", "HFade01", {true, false}, 0},
                                         ZeroLengthCase{"SpriteFadeIn", "YukimaruFade1", {false, true}, 1},
                                         ZeroLengthCase{"SpriteFadeStart", "MisatoFade1", {true, false}, 0},
                                         ZeroLengthCase{"Fade", "Fade", {}, 0},
                                         ZeroLengthCase{"FadeOut", "FadeOut", {}, 1},
                                         ZeroLengthCase{"MovieGo", "MovieGo", {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every controller with every flag it reads, so each branch meets the missing picture.
struct Running {
  const char* type;
  state::FadeFlagPair flags;
};
// The classes with flags appear twice, once for each flag, because rising and falling take
// different branches.
constexpr Running kRunning[] = {{"HFade02", {true, false}},
                                {"HFade02", {false, true}},
                                {"NeneneFade1", {true, false}},
                                {"NeneneFade1", {false, true}},
                                {"Fade", {}},
                                {"FadeOut", {}},
                                {"MovieGo", {}}};

// Types without a flag pair have no id and are left as they are, so one loop can serve the whole
// table.
void setFlags(FadeStage& stage, const Running& r) {
  if (auto id = state::fadeClassId(r.type)) stage.session->state().fades[*id] = r.flags;
}

TEST(FadeControllers, WithoutAFadeObjOnAnObjectWithoutAPictureRunWithoutWriting) {
  for (const auto& r : kRunning) {
    FadeStage stage(std::string(R"({"type": ")") + r.type + R"(", "fadeTime": 1, "alpha": [1, 1, 1, 0]})",
                    kHalfVisible);
    setFlags(stage, r);
    // Two seconds is past the 1 s fade time, so the running and the finished part of each
    // controller both meet the missing picture.
    stage.runUntil(2);
    // The controller must neither add a picture to its own object nor fall back to tinting the
    // other one in the scene.
    EXPECT_EQ(stage.object("Fader").getComponent<platform::Image>(), nullptr) << r.type;
    EXPECT_EQ(stage.tint(), platform::Color::white(0.5f)) << r.type;
  }
}

TEST(FadeControllers, AFadeObjWithoutAPictureOrRemovedMidFadeIsLeftAlone) {
  for (const auto& r : kRunning) {
    // First variant: the target is found but has no picture. The second stage below starts with a
    // picture and loses the whole object.
    FadeStage stage(controllerOf(r.type, "2"), R"({"name": "Haikei01"})");
    setFlags(stage, r);
    stage.runUntil(1);
    EXPECT_EQ(stage.object("Haikei01").getComponent<platform::Image>(), nullptr) << r.type;

    FadeStage removed(controllerOf(r.type, "2"));
    setFlags(removed, r);
    removed.runUntil(0.5);
    // The object goes a quarter of the way through the 2 s fade. The controller has already
    // written to its picture, so the frames that follow would expose a pointer kept to it.
    removed.session->engine().destroy(removed.object("Haikei01"));
    removed.runUntil(2);
    EXPECT_EQ(removed.session->engine().scene()->findAny("Haikei01"), nullptr) << r.type;
  }
}

}  // namespace
