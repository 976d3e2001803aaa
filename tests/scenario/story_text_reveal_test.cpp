// The story scenes' typewriters: every page's reveal ends by itself with every letter shown, however many
// lines its text wraps onto, so that a tap on a finished page always turns it.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/text_fader.h"
#include "platform/letter_effects.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

// `count` letters of narration, without spaces or punctuation, so that only the box width breaks it.
std::string letters(int count) {
  static constexpr const char* kKana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
  std::string text;
  for (int i = 0; i < count; ++i) text += kKana[i % 10];
  return text;
}

std::unique_ptr<StorySession> page(int route, const json& fields) {
  auto story = std::make_unique<StorySession>(FixtureBook().row(route, 20, fields),
                                              std::string(scenario::sceneOfRoute(route)));
  story->state().Title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
  story->state().Main.I = 20;
  story->frames(1);
  return story;
}

struct RevealCase {
  const char* what;
  int route;
  json fields;
  const char* object;
  int lines;  // the text as laid out in its box
};

void PrintTo(const RevealCase& c, std::ostream* out) {
  *out << c.what;
}

class StoryTextReveal : public testing::TestWithParam<RevealCase> {};

TEST_P(StoryTextReveal, EndsByItselfWithEveryLetterShown) {
  const auto& c = GetParam();
  auto story = page(c.route, c.fields);
  platform::GameObject* object = story->engine().scene()->findAny(c.object);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(object->activeInHierarchy());
  std::string shown = story->text(c.object);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n') + 1, c.lines) << shown;
  auto* typewriter = object->getComponent<effects::TextFader>();
  ASSERT_TRUE(typewriter->isActiveAndEnabled());

  story->frames(60 * 8);  // far longer than any of these texts takes to appear
  EXPECT_FALSE(typewriter->isActiveAndEnabled());
  // With both letter effects off, the label draws every letter at full opacity.
  EXPECT_FALSE(object->getComponent<platform::LetterLimit>()->enabled());
  EXPECT_FALSE(object->getComponent<platform::LetterOpacity>()->enabled());
  EXPECT_EQ(story->state().Main.I, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoryTextReveal,
    testing::Values(
        RevealCase{"ShortLine", 1, {{"MainText", letters(12)}}, "MainTextObj", 1},
        RevealCase{"FortyLetters", 1, {{"MainText", letters(40)}}, "MainTextObj", 2},
        RevealCase{"EightyLetters", 1, {{"MainText", letters(80)}}, "MainTextObj", 3},
        RevealCase{"WithSpaces", 1, {{"MainText", letters(30) + " " + letters(30) + "  "}}, "MainTextObj", 2},
        RevealCase{"EmptyPage", 1, {{"MainText", ""}}, "MainTextObj", 1},
        RevealCase{"CentredBlackEndingLine",
                   3,
                   {{"Else", "蔦の絡まる窓辺で、もえこは静かに本を閉じた。"}},
                   "CenterBTextObj",
                   1},
        RevealCase{"CentredWhiteEndingLine",
                   1,
                   {{"Else", "あの夏の夜を、ぼくはきっと忘れない。"}},
                   "CenterWTextObj",
                   1},
        RevealCase{"ClosingMessage", 1, {{"Else", "THANK YOU FOR PLAYING!!"}}, "CenterWTextObj", 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoryTextReveal, OneTapTurnsAnEmptyPageOnceItHasAppeared) {
  auto story = page(1, {{"MainText", ""}});
  story->frames(10);
  story->press("BTN.NextPage");
  story->frames(1);
  EXPECT_EQ(story->state().Main.I, 21);
}

}  // namespace
