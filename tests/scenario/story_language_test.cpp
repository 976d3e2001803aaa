// The story shown in English: the page's text, the choice labels and the centred texts come from the
// language book where it has them, while the engine goes on comparing the Japanese.
#include <gtest/gtest.h>

#include <sstream>

#include "effects/text_fader.h"
#include "platform/game_object.h"
#include "runner/headless_session.h"
#include "scenario/routes.h"
#include "support/files.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_content.h"

namespace {

using nlohmann::json;
using platform::Language;

// Runs the story on a small Japanese book with a language book beside it, and checks what the
// page, choice and centred text objects show. The fixture writes both books to a scratch folder
// before it starts the session; open then picks a language and a row and loads the scene. Shown
// texts are read back through the script's dump command. The tests cover stale and absent
// translations, a choice taken in either language, a switch in mid-reveal and the reading aloud.
// The last two do without the fixture, as their language book is absent or unreadable.
constexpr int kRoute = 1;  // MTR
constexpr int kPage = 20;
constexpr int kChoice = 21;
constexpr int kUntranslated = 22;
constexpr int kEndingLine = 23;
constexpr int kClosing = 24;

// Long enough to be still appearing after a dozen frames, which the switch in mid-reveal depends
// on.
const std::string kLongPage =
    "まつりの家は、坂の下の花火工房だ。子どものころは、毎日のように入り浸っていた。";

testing_support::FixtureBook fixtureBook() {
  return testing_support::FixtureBook()
      .row(kRoute, kPage, {{"MainText", kLongPage}})
      .row(kRoute, kChoice,
           {{"MainText", "選択肢"}, {"Sentaku1", "黙れブタ"}, {"Sentaku2", "お前のことじゃない"}})
      .row(kRoute, kUntranslated, {{"MainText", "まだ訳されていない。"}})
      .row(kRoute, kEndingLine, {{"Else", "花火の音が、遠くで鳴りやんだ。"}})
      .row(kRoute, kClosing, {{"Else", "THANK YOU FOR PLAYING!!"}});
}

// One entry of the language book: the text to show, and the Japanese it was made from.
json translated(const std::string& text, const std::string& from) {
  return {{"text", text}, {"from", from}};
}

// Row kUntranslated is left out on purpose, to show the fallback to Japanese. The page's "from"
// differs from kLongPage, which makes that translation a stale one.
json languageBook() {
  json rows = json::array();
  rows.push_back(
      {{"row", kPage}, {"MainText", translated("Matsuri's home is the fireworks workshop.", "前の文")}});
  rows.push_back({{"row", kChoice},
                  {"Sentaku1", translated("Shut up, pig.", "黙れブタ")},
                  {"Sentaku2", translated("I didn't mean you.", "お前のことじゃない")}});
  rows.push_back(
      {{"row", kEndingLine},
       {"Else", translated("Far away, the fireworks fell silent.", "花火の音が、遠くで鳴りやんだ。")}});
  // This "from" has a password line that the book's own Else lacks. The English carries both
  // lines, and the test expects both on the screen.
  rows.push_back({{"row", kClosing},
                  {"Else", translated("THANK YOU FOR PLAYING!!\nClear password 1『は』",
                                      "THANK YOU FOR PLAYING!!\nクリアパスワード1『は』")}});
  // Nine sheets, of which the one at index kRoute holds the rows and the others are empty.
  json sheets = json::array();
  for (int s = 0; s < 9; ++s)
    sheets.push_back({{"name", std::to_string(s)}, {"rows", s == kRoute ? rows : json::array()}});
  return {{"language", "en"}, {"sheets", sheets}};
}

class EnglishStory : public testing::Test {
 protected:
  // Both books must be on disk before the session is made from the options. The language book goes
  // into the book's folder as book1.en.json.
  EnglishStory() {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = fixtureBook().write(scratch_.dir());
    testing_support::writeFile(scratch_.dir() / "book1.en.json", languageBook().dump());
    options.startScene = std::string(scenario::sceneOfRoute(kRoute));
    session_ = std::make_unique<runner::HeadlessSession>(options);
  }

  // Language, chapter and row are set before the scene loads, so that its first frame already
  // presents the wanted row. A test may call this repeatedly: the session is kept and the scene
  // loaded anew.
  void open(int row, Language language) {
    session_->program().storyLanguage().setLanguage(language);
    state().Title.*scenario::kRoutes[kRoute].chapter = 1;
    state().Main.I = row;
    session_->engine().loadScene(std::string(scenario::sceneOfRoute(kRoute)));
    session_->frames(1);
  }

  state::ProcessState& state() { return session_->state(); }
  // Gives an empty string for an object the dump does not list, so a missing object and an empty
  // text look the same.
  std::string text(const std::string& object) {
    std::ostringstream out;
    testing_support::runScript(*session_, "dump", out);
    const json dump = json::parse(out.str());
    return dump["texts"].contains(object) ? dump["texts"][object].get<std::string>() : "";
  }
  // Looked up afresh at each call rather than kept, since open loads the scene again.
  effects::TextFader* typewriter() {
    return session_->engine().scene()->findAny("MainTextObj")->getComponent<effects::TextFader>();
  }
  // Without the line breaks the box puts in.
  std::string shownPage() {
    // Takes out every line break, also any of the text's own, so a text meant to have two lines is
    // compared through text() instead.
    std::string shown = text("MainTextObj");
    std::erase(shown, '\n');
    return shown;
  }

  // Declared before session_, so it is destroyed after it and the folder outlasts the session that
  // was started from it.
  testing_support::TempContent scratch_;
  std::unique_ptr<runner::HeadlessSession> session_;
};

// A translation made from older Japanese is still better than none: it is shown.
TEST_F(EnglishStory, ShowsThePagesTranslationEvenStaleAndTheJapaneseWhereThereIsNone) {
  open(kPage, Language::English);
  EXPECT_EQ(shownPage(), "Matsuri's home is the fireworks workshop.");
  open(kUntranslated, Language::English);
  EXPECT_EQ(shownPage(), "まだ訳されていない。");
}

TEST_F(EnglishStory, ChoiceLabelsAreTranslatedAndTheOptionTakenIsTheJapanesesOne) {
  // Where the first option leads: index 0 for Japanese, 1 for English.
  int reached[2] = {};
  for (Language language : {Language::Japanese, Language::English}) {
    open(kChoice, language);
    const bool english = language == Language::English;
    EXPECT_EQ(text("SentakuTxt1MTR"), english ? "Shut up, pig." : "黙れブタ");
    EXPECT_EQ(text("SentakuTxt2MTR"), english ? "I didn't mean you." : "お前のことじゃない");
    testing_support::call(*session_, "BTN.Sentaku1");
    session_->frames(2);
    reached[english ? 1 : 0] = state().Main.I;
  }
  EXPECT_EQ(reached[1], reached[0]);
  // Equal rows alone would not do: if the button did nothing, both runs would still be at kChoice
  // and agree.
  EXPECT_NE(reached[0], kChoice);
}

TEST_F(EnglishStory, EndingLineAndClosingMessageAreTranslated) {
  open(kEndingLine, Language::English);
  EXPECT_EQ(text("CenterWTextObj"), "Far away, the fireworks fell silent.");
  open(kClosing, Language::English);
  EXPECT_EQ(text("CenterWTextObj"), "THANK YOU FOR PLAYING!!\nClear password 1『は』");
}

// The switch shows the page being read in the new language at once, and the letters already revealed
// stay revealed: the reveal goes on where it was.
TEST_F(EnglishStory, SwitchingMidRevealShowsTheNewTextAndTheRevealGoesOn) {
  open(kPage, Language::Japanese);
  session_->frames(12);
  const int revealed = typewriter()->currentLetterIndex();
  // With no letter revealed yet, the comparisons after the switch would hold even if the reveal
  // had started over.
  ASSERT_GT(revealed, 0);
  ASSERT_TRUE(typewriter()->isActiveAndEnabled());

  session_->program().storyLanguage().setLanguage(Language::English);
  // No frame is run between the switch and this check, so the new text has to be there as soon as
  // setLanguage returns.
  EXPECT_EQ(shownPage(), "Matsuri's home is the fireworks workshop.");
  EXPECT_GE(typewriter()->currentLetterIndex(), revealed);
  session_->frames(1);
  EXPECT_GE(typewriter()->currentLetterIndex(), revealed);
  EXPECT_TRUE(typewriter()->isActiveAndEnabled());

  session_->program().storyLanguage().setLanguage(Language::Japanese);
  EXPECT_EQ(shownPage(), kLongPage);
}

// The reading aloud says what the page shows, in the voice of the language it is shown in.
TEST_F(EnglishStory, TheReadingAloudSaysTheTranslationInAnEnglishVoice) {
  std::ostringstream out;
  testing_support::runScript(*session_, "language en", out);
  open(kPage, Language::English);
  testing_support::runScript(*session_, "key v", out);
  const auto& said = session_->speech().said();
  // Guards back(), which is undefined on an empty list. The text spoken is compared whole, without
  // the line breaks the box adds.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().text, "Matsuri's home is the fireworks workshop.");
  EXPECT_EQ(said.back().lang, "en-US");
}

// A book given in the content's place without a translation beside it: Japanese only, and no word in
// the log.
TEST(StoryLanguage, WithoutALanguageBookTheStoryStaysJapanese) {
  // The same Japanese rows with no language book written. English is still selected, so the label
  // has to fall back to the book's own.
  testing_support::StorySession story(fixtureBook(), std::string(scenario::sceneOfRoute(kRoute)));
  story.session().program().storyLanguage().setLanguage(Language::English);
  story.state().Title.*scenario::kRoutes[kRoute].chapter = 1;
  story.state().Main.I = kChoice;
  story.frames(1);
  EXPECT_EQ(story.text("SentakuTxt1MTR"), "黙れブタ");
}

TEST(StoryLanguage, AnUnreadableLanguageBookIsLoggedAndTheStoryStaysJapanese) {
  testing_support::TempContent scratch;
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = fixtureBook().write(scratch.dir());
  // The JSON itself is well formed; it is the "row" given as a word instead of a number that makes
  // the book unreadable.
  testing_support::writeFile(scratch.dir() / "book1.en.json",
                             R"({"language": "en", "sheets": [{"name": "x", "rows": [{"row": "one"}]}]})");
  options.startScene = std::string(scenario::sceneOfRoute(kRoute));
  runner::HeadlessSession session(options);
  session.program().storyLanguage().setLanguage(Language::English);
  session.state().Title.*scenario::kRoutes[kRoute].chapter = 1;
  session.state().Main.I = kPage;
  session.frames(1);
  std::ostringstream out;
  testing_support::runScript(session, "dump", out);
  const json dump = json::parse(out.str());
  std::string shown = dump["texts"]["MainTextObj"];
  std::erase(shown, '\n');
  EXPECT_EQ(shown, kLongPage);
  // The log is turned back into JSON text for the search, which puts a backslash before each quote
  // in the message; hence the doubled escapes.
  EXPECT_NE(dump["log"].dump().find("book1.en.json: sheet 0 (x): \\\"row\\\" is string"), std::string::npos)
      << dump["log"].dump();
}

}  // namespace
