// The language laid over the stage: each text of the catalogue drawn in it, put back when the player
// returns to Japanese, and nothing else touched (a text the code wrote since, what the player typed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/line_breaking_text.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/translation.h"
#include "support/engine_world.h"

namespace {

using platform::Language;

class TranslationTest : public testing::Test {
 protected:
  testing_support::EngineWorld world;
  platform::Catalogue english = platform::Catalogue::load(YAMI_TINY_MO);

  void SetUp() override {
    world.content.scene("S", R"({"objects": [
      {"name": "Title", "text": {"text": "設定"}},
      {"name": "Story", "text": {"text": "一日目の朝"}},
      {"name": "Day", "button": {"handler": "", "label": "一日目"}},
      {"name": "Field", "input": {"placeholder": "設定"}},
      {"name": "Laid", "size": [600, 100], "text": {"text": ""},
       "components": [{"type": "LineBreakingText", "text": "一日目"}]},
      {"name": "Hidden", "active": false, "text": {"text": "一日目"}}]})");
    world.engine->loadScene("S");
    world.frames(1);
  }
  std::u16string text(const std::string& name) {
    return world.object(name).getComponent<platform::TextLabel>()->text;
  }
  void switchTo(Language language) {
    world.engine->translation().set(language, &english);
    world.frames(1);
  }
};

TEST_F(TranslationTest, EveryTextOfTheCatalogueIsDrawnInTheLanguageAndTheRestIsLeft) {
  switchTo(Language::English);
  EXPECT_EQ(text("Title"), u"Config");
  EXPECT_EQ(text("Story"), u"一日目の朝");  // not a text of the catalogue
  EXPECT_EQ(world.object("Day").getComponent<platform::Button>()->label, u"Day 1");
  EXPECT_EQ(world.object("Field").getComponent<platform::TextInput>()->placeholder, u"Config");
  EXPECT_EQ(text("Laid"), u"Day 1");
  EXPECT_EQ(text("Hidden"), u"Day 1");  // ready before it is switched on

  switchTo(Language::Japanese);
  EXPECT_EQ(text("Title"), u"設定");
  EXPECT_EQ(text("Story"), u"一日目の朝");
  EXPECT_EQ(world.object("Day").getComponent<platform::Button>()->label, u"一日目");
  EXPECT_EQ(world.object("Field").getComponent<platform::TextInput>()->placeholder, u"設定");
  EXPECT_EQ(text("Laid"), u"一日目");
  EXPECT_EQ(text("Hidden"), u"一日目");
}

TEST_F(TranslationTest, ATextWrittenSinceIsNeverPutBackAndIsShownInTheLanguageInForce) {
  switchTo(Language::English);
  world.object("Title").getComponent<platform::TextLabel>()->text = u"一日目";
  world.object("Story").getComponent<platform::TextLabel>()->text = u"二日目の夜";
  world.frames(1);
  EXPECT_EQ(text("Title"), u"Day 1");
  switchTo(Language::Japanese);
  EXPECT_EQ(text("Title"), u"一日目");
  EXPECT_EQ(text("Story"), u"二日目の夜");
}

TEST_F(TranslationTest, WhatThePlayerTypedIsTheirsAndAMessageInTheFieldIsTheProgramsOwn) {
  auto* field = world.object("Field").getComponent<platform::TextInput>();
  field->edit(u"設定");
  switchTo(Language::English);
  EXPECT_EQ(field->text, u"設定");
  field->text = u"一日目";  // written into the field, as the wrong password's message is
  world.frames(1);
  EXPECT_EQ(field->text, u"Day 1");
}

TEST_F(TranslationTest, ASentenceIsFilledInTheLanguagesOrder) {
  platform::Translation translation;
  EXPECT_EQ(translation.fill(u"%s 秒", {u"1.5"}), u"1.5 秒");
  translation.set(Language::English, &english);
  EXPECT_EQ(translation.fill(u"%s 秒", {u"1.5"}), u"1.5 s");
  EXPECT_EQ(translation.fill(u"%s と %s", {u"A"}), u"A と ");  // not in the catalogue; a part too few
}

}  // namespace
