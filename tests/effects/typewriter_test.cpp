// The letter-by-letter reveal: one step per letter, one letter per frame at most, and its end tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "effects/text_fader.h"
#include "platform/content_error.h"
#include "platform/letter_effects.h"
#include "platform/line_breaking_text.h"
#include "platform/text_label.h"
#include "runner/headless_session.h"
#include "support/temp_content.h"

namespace {

// A label with a typewriter that takes exactly one frame of 0.25 s per letter.
class TypewriterTest : public testing::Test {
 protected:
  // Declared before the session, so it is destroyed after it: the session is given this content's
  // directory.
  testing_support::TempContent content;
  std::unique_ptr<runner::HeadlessSession> session;

  // Builds a scene with the one object "Story" and opens a session on it, but runs no frame, so
  // each test decides the length of the first one. A "TextFader" gets its text through a
  // LineBreakingText component; any other kind reads it from the object's own text settings.
  void start(const std::u16string& text, bool ignoreSpaces, const char* kind = "TextFader",
             float duration = 0.25f) {
    nlohmann::json object = {{"name", "Story"}, {"size", {2000, 200}}, {"text", {{"size", 40}}}};
    std::string utf8;
    // ASCII passes through and every other UTF-16 unit becomes あ, so the letter count is kept
    // while the letters are not. A text of あ, two spaces and あ gives four letters in eight bytes.
    for (char16_t c : text)
      utf8 += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("\xe3\x81\x82");  // あ
    if (std::string(kind) == "TextFader")
      object["components"] = {
          {{"type", "LineBreakingText"}, {"text", utf8}},
          {{"type", kind}, {"IgnoreWhiteSpaces", ignoreSpaces}, {"CharFadeDuration", duration}}};
    else {
      object["text"]["text"] = utf8;
      object["components"] = {
          {{"type", kind}, {"IgnoreWhiteSpaces", ignoreSpaces}, {"CharFadeDuration", duration}}};
    }
    content.scene("Start", nlohmann::json{{"objects", {object}}}.dump());
    game::ProgramOptions options;
    options.contentDir = content.dir();
    // Replaces the session of an earlier call, so one test can start several texts, each in an
    // engine of its own.
    session = std::make_unique<runner::HeadlessSession>(options);
  }

  // Looked up through the base class, which serves both fader kinds. The result is dereferenced
  // unchecked, so a frame must have loaded the scene first.
  effects::Typewriter& typewriter() {
    return *session->engine().scene()->findAny("Story")->getComponent<effects::Typewriter>();
  }
  // Frames until the typewriter switches itself off, or -1 after `limit` frames.
  int framesToFinish(int limit = 100) {
    // Counting from 1 makes the result the number of quarter-second frames run, which at the
    // default duration is the number of letter steps.
    for (int frame = 1; frame <= limit; ++frame) {
      session->frames(1, 0.25);
      if (!typewriter().isActiveAndEnabled()) return frame;
    }
    return -1;
  }
};

TEST_F(TypewriterTest, RevealsOneLetterPerStepThroughBothEffects) {
  start(u"ああああ", false);
  session->frames(1, 0.125);  // half a letter
  auto* object = session->engine().scene()->findAny("Story");
  auto* limit = object->getComponent<platform::LetterLimit>();
  auto* opacity = object->getComponent<platform::LetterOpacity>();
  ASSERT_NE(limit, nullptr);
  // The letter being faded already counts as shown: the limit is 1 while the index is still 0.
  EXPECT_EQ(limit->count, 1);
  EXPECT_EQ(opacity->index, 0);
  // Half of 255 is 127.5, which is expected as 127, so the fraction is dropped.
  EXPECT_EQ(opacity->opacity, 127);
  session->frames(1, 0.125);
  EXPECT_EQ(typewriter().currentLetterIndex(), 1);
  EXPECT_EQ(opacity->opacity, 255);
}

TEST_F(TypewriterTest, ALongFrameCompletesOneLetterOnly) {
  start(u"ああああ", false);
  // A third of a second is longer than the 0.25 s a letter takes, yet the surplus must not carry
  // the index past 1.
  session->frames(1, 1.0 / 3.0);
  EXPECT_EQ(typewriter().currentLetterIndex(), 1);
}

// One row: the component type, the number of letters in the text, and the frames expected until
// the typewriter switches off.
struct EndCase {
  const char* kind;
  int length;
  int frames;
};

class EndTest : public TypewriterTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, StopsAfterItsLetterSteps) {
  start(std::u16string(static_cast<std::size_t>(GetParam().length), u'あ'), false, GetParam().kind);
  EXPECT_EQ(framesToFinish(), GetParam().frames);
  auto* object = session->engine().scene()->findAny("Story");
  // Finishing must switch off both letter effects along with the typewriter itself.
  EXPECT_FALSE(object->getComponent<platform::LetterLimit>()->enabled());
  EXPECT_FALSE(object->getComponent<platform::LetterOpacity>()->enabled());
}

// Long story texts take a step more than their length; plain labels never do.
INSTANTIATE_TEST_SUITE_P(Lengths, EndTest,
                         testing::Values(EndCase{"TextFader", 20, 20}, EndCase{"TextFader", 21, 22},
                                         EndCase{"TextFaderE", 20, 20}, EndCase{"TextFaderE", 21, 21}),
                         [](const auto& info) {
                           return std::string(info.param.kind) + "_" + std::to_string(info.param.length) +
                                  "Letters";
                         });

TEST_F(TypewriterTest, SpacesCostNoStepWhenIgnored) {
  // Two spaces between two letters: ignored, they leave two steps; counted, they make four.
  start(u"あ  あ", true);
  EXPECT_EQ(framesToFinish(), 2);
  start(u"あ  あ", false);
  EXPECT_EQ(framesToFinish(), 4);
}

TEST_F(TypewriterTest, AnEmptyTextOrTrailingSpacesLeaveItWaitingOn) {
  start(u"", true);
  EXPECT_EQ(framesToFinish(20), -1);
  start(u"ああ  ", true);
  // The index passes over the trailing spaces to 4, the full length, but the typewriter stays
  // enabled. The -1 stands for still running after 20 frames.
  EXPECT_EQ(framesToFinish(20), -1);
  EXPECT_EQ(typewriter().currentLetterIndex(), 4);
}

TEST_F(TypewriterTest, SwitchingItOffAndOnRestartsOrResumes) {
  start(u"ああああ", false);
  // Two letters are complete here, so an index of 0 after switching off and on can come only from
  // a restart. With StartOnEnable cleared, the same two frames leave the index at 2.
  session->frames(2, 0.25);
  typewriter().setEnabled(false);
  typewriter().setEnabled(true);
  EXPECT_EQ(typewriter().currentLetterIndex(), 0);
  typewriter().StartOnEnable = false;
  session->frames(2, 0.25);
  typewriter().setEnabled(false);
  typewriter().setEnabled(true);
  EXPECT_EQ(typewriter().currentLetterIndex(), 2);
}

TEST_F(TypewriterTest, ANegativeDurationIsAContentError) {
  start(u"ああ", false, "TextFader", -0.25f);
  // The error belongs to the first frame, which loads the scene. Thrown from start(), outside this
  // lambda, it would fail the test.
  EXPECT_THAT([&] { session->frames(1); },
              testing::ThrowsMessage<platform::ContentError>(
                  testing::HasSubstr(R"(field "CharFadeDuration": must not be negative, got -0.25)")));
}

TEST_F(TypewriterTest, AZeroDurationCompletesALetterPerFrameAndAZeroFrameShowsItTransparent) {
  start(u"ああ", false, "TextFader", 0);
  // With no time passed and no duration to divide by, the letter must stay at opacity 0 and
  // incomplete. The next frame, however short, completes one letter and not both.
  session->frames(1, 0);
  auto* opacity = session->engine().scene()->findAny("Story")->getComponent<platform::LetterOpacity>();
  EXPECT_EQ(typewriter().currentLetterIndex(), 0);
  EXPECT_EQ(opacity->opacity, 0);
  session->frames(1, 0.01);
  EXPECT_EQ(typewriter().currentLetterIndex(), 1);
}

}  // namespace
