// The game in English: each screen draws its own texts in English, the switch mid-page keeps the page
// and shows the panels again at once, and the preference is kept only while it is English.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "runner/headless_session.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FixtureBook;

// The story stays Japanese here: its translation is the book's, not the program's.
FixtureBook storyBook() {
  // The first page is long so that it is still being written when the switch test changes the
  // language after a few frames.
  return FixtureBook()
      .row(1, 39, {{"MainText", "夕暮れの坂道を、二人で並んで歩いた。風が少し冷たかった。"}})
      .row(1, 40, {{"MainText", "二"}})
      .row(1, 41, {{"MainText", "三"}});
}

bool japaneseLetter(char16_t c) {
  // The ranges are kana, then ideographs, then half-width katakana. Japanese punctuation such as 。
  // (U+3002) lies outside them, so it does not count.
  return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x9fff) || (c >= 0xff66 && c <= 0xff9f);
}

// Objects that show the story's own words: the page, the history's pages, a save slot's first words.
bool storyText(const std::string& name) {
  // A match at the start of the name is enough, so a name that goes on after HistoryLine counts as
  // well.
  for (std::string_view story : {"MainTextObj", "HistoryLine", "SaveSlotWords"})
    if (name.rfind(story, 0) == 0) return true;
  return false;
}

class Language : public testing::Test {
 protected:
  // The book and the preferences file live here for the whole test, so a second start() acts as
  // the next run of the game.
  testing_support::TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out;

  void start(const std::string& scene, std::optional<platform::Language> language = std::nullopt,
             bool offerEnglish = false) {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = storyBook().write(dir.path());
    options.preferences = dir.path() / "preferences.json";
    options.startScene = scene;
    options.language = language;
    options.offerEnglish = offerEnglish;
    // The new session is built before the old one is destroyed, so it can read only what the old
    // one had already saved while running.
    session = std::make_unique<runner::HeadlessSession>(options);
    session->state().Title.MTRInt = 1;
    session->state().Main.I = 39;
    run("frames 1");
  }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  bool on(const std::string& name) {
    platform::GameObject* o = session->engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  nlohmann::json preferencesFile() {
    // A missing file gives a null value, on which count() returns 0 and at() throws, so a check
    // that a key is absent also accepts no file at all.
    std::ifstream in(dir.path() / "preferences.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  }

  // Every text the program draws or gives a screen reader on the stage showing, the story's left out:
  // "QuitYes: 終了する" for each with a Japanese letter in it.
  std::vector<std::string> japaneseOnStage() {
    std::vector<std::string> found;
    // Adds a text once, at its first Japanese letter, however many follow.
    auto check = [&](const std::string& name, const std::u16string& text) {
      for (char16_t c : text)
        if (japaneseLetter(c)) {
          found.push_back(name + ": " + platform::utf16ToUtf8(text));
          return;
        }
    };
    // A lambda cannot name itself, so it is handed to itself as self in order to recurse.
    auto visit = [&](auto& self, platform::GameObject& object) -> void {
      // An inactive object ends the walk there, with everything below it, since nothing under it
      // is drawn.
      if (!object.activeInHierarchy()) return;
      // Leaves out the object's own text alone; its children are still visited.
      if (!storyText(object.name())) {
        if (auto* label = object.getComponent<platform::TextLabel>()) check(object.name(), label->text);
        if (auto* button = object.getComponent<platform::Button>()) check(object.name(), button->label);
        // Only the placeholder is checked: what is typed into the field belongs to the player.
        if (auto* input = object.getComponent<platform::TextInput>())
          check(object.name(), input->placeholder);
      }
      for (const auto& child : object.children()) self(self, *child);
    };
    session->engine().forEachRoot([&](platform::GameObject& root) { visit(visit, root); });
    return found;
  }
};

struct Screen {
  std::string name;
  std::string scene;
  std::string script;
};

// From the title and from a story page of route MTR, whose text box carries the quick menu.
const Screen kScreens[] = {
    {"Title", "Title", "frames 2"},
    {"TitleQuitQuestion", "Title", "frames 2\nkey escape\nframes 1"},
    {"TitlePreferences", "Title", "frames 2\naction preferences\nframes 1"},
    {"ControlsPage", "Title", "frames 2\naction preferences\npress Reading.ControlsPage\nframes 1"},
    {"ControlsWaitingForAKey", "Title",
     "frames 2\naction preferences\npress Reading.ControlsPage\npress Reading.KeyHistory\nframes 1"},
    {"TitleLoadScreen", "Title", "frames 2\naction load\nframes 1"},
    {"StoryPageAndQuickMenu", "MainMTR", "frames 30"},
    {"Menu", "MainMTR", "frames 30\naction menu\nframes 1"},
    {"History", "MainMTR", "frames 30\nkey space\nkey space\nframes 2\naction history\nframes 1"},
    {"SaveScreen", "MainMTR", "frames 30\nsave 1\naction save\nframes 1"},
    {"SaveScreenOwnSlots", "MainMTR", "frames 30\nquicksave\naction save\npress Reading.SavePage\nframes 1"},
    {"SaveOverwriteQuestion", "MainMTR", "frames 30\nsave 1\naction save\npress Reading.SaveSlot\nframes 1"},
    {"SavedMessage", "MainMTR",
     "frames 30\nsave 1\naction save\npress Reading.SaveSlot\npress Reading.AnswerYes\nframes 1"},
    {"PreferencesOnAPage", "MainMTR", "frames 30\naction preferences\nframes 1"},
};

class EnglishScreen : public Language, public testing::WithParamInterface<Screen> {};

TEST_P(EnglishScreen, DrawsNoJapaneseLetterOfTheProgramsOwn) {
  // English is given as the run's language, so the screen's script plays in English from the first
  // frame and no switch is involved.
  start(GetParam().scene, platform::Language::English);
  run(GetParam().script);
  EXPECT_THAT(japaneseOnStage(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, EnglishScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

// Without a language, the same screens are as they always were: the check itself sees Japanese.
TEST_F(Language, TheCheckFindsTheJapaneseOfAScreenInJapanese) {
  start("Title");
  run("frames 2\naction preferences\nframes 1");
  EXPECT_THAT(japaneseOnStage(), testing::Contains("PreferencesTitle: 設定"));
}

TEST_F(Language, SwitchingMidPageKeepsThePageAndShowsTheOpenPanelAgainAtOnce) {
  start("MainMTR");
  run("frames 5\naction preferences");
  const nlohmann::json japanese = dump();
  ASSERT_EQ(japanese.count("language"), 0u);  // a run that never switches dumps as it always did
  ASSERT_TRUE(japanese.at("typewriters").at("MainTextObj").at("on").get<bool>());  // still being written

  run("language en");
  // The script asks for no frame between the switch and this dump, so the open panel must already
  // show its English texts when the command returns.
  const nlohmann::json english = dump();
  // Every part of the earlier dump must be unchanged apart from the three named here, and at()
  // throws if one has vanished. The loop goes over the Japanese keys, so the new language entry is
  // checked on its own below.
  for (const auto& [key, value] : japanese.items()) {
    if (key != "texts" && key != "preferences" && key != "log") {
      EXPECT_EQ(english.at(key), value) << key;
    }
  }
  EXPECT_EQ(english.at("language"), "en");
  EXPECT_EQ(english.at("preferences").at("language"), "en");
  const nlohmann::json& texts = english.at("texts");
  EXPECT_EQ(texts.at("MainTextObj"), japanese.at("texts").at("MainTextObj"));
  EXPECT_EQ(texts.at("PreferencesTitle"), "Config");
  EXPECT_EQ(texts.at("PreferencesAutoDelay"), "1.0 s");  // composed, and composed again
  EXPECT_EQ(texts.at("PreferencesLanguage"), "English");

  run("language ja");
  const nlohmann::json back = dump();
  // All texts must come back exactly, whereas the dump keeps a language entry from now on: it had
  // none at the start and says "ja" here.
  EXPECT_EQ(back.at("texts"), japanese.at("texts"));
  EXPECT_EQ(back.at("preferences"), japanese.at("preferences"));
  EXPECT_EQ(back.at("language"), "ja");
}

TEST_F(Language, IsKeptInThePreferencesFileOnlyWhileEnglish) {
  start("Title");
  run("frames 2\naction preferences\npress Reading.Language");
  EXPECT_EQ(preferencesFile().at("language"), "en");
  EXPECT_EQ(dump().at("texts").at("PreferencesTitle"), "Config");

  start("Title");  // the next run reads it
  run("frames 2\naction preferences\nframes 1");
  // No language was passed to this second start, so English can only have come from the file.
  EXPECT_EQ(dump().at("texts").at("PreferencesTitle"), "Config");
  run("press Reading.Language");
  // Going back to Japanese removes the entry instead of storing "ja".
  EXPECT_EQ(preferencesFile().count("language"), 0u);
  EXPECT_EQ(dump().at("texts").at("PreferencesTitle"), "設定");
}

TEST_F(Language, ARunsLanguageIsNeverWrittenToThePreferencesUntilThePlayerChoosesOne) {
  start("Title", platform::Language::English);
  // Changing the volume makes the program write its preferences while English is in force. The
  // stored 90 proves that the write took place, so the absent language entry means something.
  run("frames 2\naction preferences\npress Reading.MusicDown");
  const nlohmann::json shown = dump();
  EXPECT_EQ(shown.at("language"), "en");
  EXPECT_EQ(shown.at("texts").at("PreferencesLanguage"), "English");
  EXPECT_EQ(preferencesFile().at("musicVolume"), 90);
  EXPECT_EQ(preferencesFile().count("language"), 0u);

  run("press Reading.Language");  // from the language in force to the other, and kept
  EXPECT_EQ(dump().at("texts").at("PreferencesLanguage"), "日本語");
  // The first press turns the run's English to Japanese, which is kept as no entry. The second
  // turns it back to English, and this time the entry is written because the player chose it.
  EXPECT_EQ(preferencesFile().count("language"), 0u);
  run("press Reading.Language");
  EXPECT_EQ(preferencesFile().at("language"), "en");
}

TEST_F(Language, EnglishIsOfferedOnceToABrowserThatIsNotJapanese) {
  start("Title", std::nullopt, true);
  EXPECT_TRUE(on("LanguageOffer"));
  run("press Reading.ChooseEnglish\nframes 1");
  EXPECT_FALSE(on("LanguageOffer"));
  EXPECT_EQ(preferencesFile().at("language"), "en");
  EXPECT_EQ(preferencesFile().at("languageOffered"), true);

  // The offer is allowed again for this run, and the answer kept in the file holds it back.
  start("Title", std::nullopt, true);
  EXPECT_FALSE(on("LanguageOffer"));
}

TEST_F(Language, AnsweringJapaneseKeepsItAndIsAskedNoMore) {
  start("Title", std::nullopt, true);
  run("key escape\nframes 1");  // the way out of the question is "no"
  EXPECT_FALSE(on("LanguageOffer"));
  EXPECT_EQ(preferencesFile().count("language"), 0u);
  EXPECT_EQ(preferencesFile().at("languageOffered"), true);
  // Here the file has no language entry, so languageOffered alone must keep the question from
  // coming back.
  start("Title", std::nullopt, true);
  EXPECT_FALSE(on("LanguageOffer"));
}

TEST(LanguageScript, ABadLanguageIsAScriptError) {
  testing_support::TempDir dir;
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  runner::HeadlessSession session(options);
  // The test accepts any std::exception and does not look at its message.
  EXPECT_THROW(testing_support::runScript(session, "language fr", std::cout), std::exception);
}

}  // namespace
