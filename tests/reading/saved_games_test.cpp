// Saves and loads as a player makes them, through the runner's commands, the actions and the save
// screen's buttons: the page comes back as it was entered, the progress keys never move, and the game
// saves by itself at a day's start and on each choice.
#include "reading/saved_games.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "reading/slot_words.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/run_command.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::FixtureBook;
using testing_support::StorySession;

constexpr int kSheet = 1;  // MTR
constexpr int kChoiceRow = 44;

// MTR rows 40 to 49 with a line each, the music switched on at 40 and changed at 42, and a choice at 44.
FixtureBook pages() {
  FixtureBook book;
  for (int i = 40; i < 50; ++i) book.row(kSheet, i, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
  book.row(kSheet, 40, {{"MainText", "ページ40の文"}, {"BGM", 3}});
  book.row(kSheet, 42, {{"MainText", "ページ42の文"}, {"BGM", 5}, {"Haikei1", "bg05"}});
  book.row(kSheet, kChoiceRow, {{"MainText", "選択肢"}, {"Sentaku1", "信じる"}, {"Sentaku2", "疑う"}});
  return book;
}

// From the title into MTR's row 40, as the title's day buttons leave it.
constexpr const char* kIntoTheDay =
    "frames 2\nset Title.MTRInt 1\nset Main.I 40\nset Title.EndF true\nwait 2\n";
// The page revealed whole, then turned.
constexpr const char* kTurn = "key space\nkey space\nframes 30\n";

struct Play {
  explicit Play(const FixtureBook& book = pages()) : story(book, "Title") {}
  void run(const std::string& script) { testing_support::runScript(story.session(), script, out); }
  json dump() {
    out.str("");
    run("dump");
    return json::parse(out.str());
  }
  // A slot as the dump lists it; null when empty. Looking at it counts as having to do with saves.
  json slot(int number) {
    story.session().program().savedGames().showing();
    json d = dump();
    for (const json& s : d.value("saves", json::array()))
      if (s["slot"] == number) return s;
    return nullptr;
  }
  // The text of an object that is on, as the dump shows it.
  std::string text(const std::string& name) { return dump()["texts"].value(name, "(not shown)"); }
  StorySession story;
  std::ostringstream out;
};

// What a page shows and plays, to compare the page saved with the page opened again.
json page(const json& d) {
  return {{"scene", d["scene"]}, {"state", d["state"]},           {"on", d["on"]},
          {"texts", d["texts"]}, {"music", d["bgm"]["instance"]}, {"fades", d["fades"]}};
}

TEST(SavedGames, ASaveOpensItsPageAsItWasEnteredWithItsMusicAndTheDumpListsIt) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn + kTurn);  // row 42: its own music and background
  const json saved = p.dump();
  ASSERT_EQ(saved["state"]["Main.I"], 42) << saved.dump();
  EXPECT_FALSE(saved.contains("saves") && saved["saves"].size() > 1) << saved["saves"].dump();
  p.run("save 7");
  p.run(std::string(kTurn) + kTurn);
  ASSERT_EQ(p.dump()["state"]["Main.I"], 44);
  p.run("restore 7\nframes 30");
  const json opened = p.dump();
  EXPECT_EQ(page(opened), page(saved));
  const json slot = p.slot(7);
  ASSERT_TRUE(slot.is_object()) << opened["saves"].dump();
  EXPECT_EQ(slot["route"], kSheet);
  EXPECT_EQ(slot["row"], 42);
  EXPECT_EQ(slot["words"], "ページ42の文");
  EXPECT_EQ(slot["picture"], false);
  EXPECT_EQ(slot["place"], "まつり編 一日目");
  EXPECT_FALSE(slot["date"].get<std::string>().empty());
}

// pages() as an update left it: `added` rows written in above row 41, or the rows from `cut` on taken
// out two at a time (the rows below moving up).
FixtureBook pagesUpdated(int added, int cut = -1) {
  FixtureBook book;
  const json bgm = {{"BGM", 3}};
  for (int i = 40, row = 40; i < 50; ++i) {
    if (i == 41)
      for (int n = 0; n < added; ++n, ++row)
        book.row(kSheet, row, {{"MainText", "書き足した文" + std::to_string(n)}});
    if (i == cut || i == cut + 1) continue;
    book.row(kSheet, row, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
    if (i == 40) book.row(kSheet, row, bgm);
    ++row;
  }
  return book;
}

TEST(SavedGames, ASaveFollowsItsPageThroughAnUpdateAndItsSlotSaysWhereThePageIsGone) {
  Play first(pagesUpdated(0));
  first.run(std::string(kIntoTheDay) + kTurn + kTurn + kTurn + kTurn + kTurn);  // row 45
  ASSERT_EQ(first.dump()["state"]["Main.I"], 45);
  first.run("save 7");
  const auto saved = first.story.session().program().savedGames().game(7);
  ASSERT_TRUE(saved);

  const auto restoreIn = [&](const FixtureBook& book) {
    Play later(book);
    later.story.session().program().readingStore().writeSavedGame(7, *saved);
    later.run("frames 2\nrestore 7\nframes 30");
    return std::pair(later.dump(), later.slot(7));
  };
  const auto [moved, movedSlot] = restoreIn(pagesUpdated(3));
  EXPECT_EQ(moved["state"]["Main.I"], 48);
  EXPECT_EQ(moved["texts"]["MainTextObj"], "ページ45の文");
  EXPECT_FALSE(movedSlot.contains("updated")) << movedSlot.dump();

  const auto [gone, goneSlot] = restoreIn(pagesUpdated(0, 45));
  EXPECT_EQ(gone["state"]["Main.I"], 44);
  EXPECT_EQ(gone["texts"]["MainTextObj"], "ページ44の文");
  EXPECT_EQ(goneSlot.value("updated", "").rfind("物語が更新されました", 0), 0u) << goneSlot.dump();
}

TEST(SavedGames, ARunThatNeverSavesDumpsNoSavesThoughTheGameSavedItself) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn + kTurn + kTurn + kTurn + "frames 2");
  ASSERT_EQ(p.dump()["state"]["Main.I"], kChoiceRow);
  ASSERT_EQ(p.story.session().program().savedGames().games().count(platform::kAutoSaveSlot), 1u);
  EXPECT_FALSE(p.dump().contains("saves"));
  // Once the player looks, they are listed.
  p.run("action load\nkey escape");
  ASSERT_TRUE(p.dump().contains("saves"));
  EXPECT_EQ(p.dump()["saves"][0]["slot"], platform::kAutoSaveSlot);
}

TEST(SavedGames, SavesFromAnEarlierRunAreListedAtOnce) {
  testing_support::TempDir dir;
  const auto store = (dir.path() / "progress.db").string();
  const auto script = dir.path() / "script.txt";
  std::ofstream(script) << kIntoTheDay << "save 3\n";
  ASSERT_EQ(testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --store " + store +
                                        " --start Title --script " + script.string())
                .status,
            0);
  std::ofstream(script) << "frames 1\ndump\n";
  const auto run = testing_support::runCommand(
      std::string(YAMI_RUN_EXE) + " --store " + store + " --start Title --script " + script.string(),
      testing_support::ErrorOutput::Dropped);
  const json dumped = json::parse(run.out, nullptr, false);
  ASSERT_TRUE(dumped.contains("saves")) << run.out;
  EXPECT_EQ(dumped["saves"].back()["slot"], 3);
}

TEST(SavedGames, SavingAndOpeningWriteNoProgressKeyAndTheVoiceSettingStays) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn + "store MTRDay 3\n");
  const json before = p.dump()["store"];
  p.run("save 1\nquicksave\n" + std::string(kTurn) +
        "set Main.VoiceF false\nrestore 1\nframes 30\nquickload\nframes 30");
  const json after = p.dump();
  EXPECT_EQ(after["store"], before);
  EXPECT_EQ(after["state"]["Main.VoiceF"], false);
  EXPECT_EQ(after["state"]["Main.I"], 41);
}

TEST(SavedGames, APageSavedWhileTimedReopensWithItsTimerStartedAgain) {
  FixtureBook book = pages();
  // A full-screen picture that moves on by itself after 3 s, with the menu offered meanwhile.
  book.row(kSheet, 41, {{"MainText", "ページ41の文"}, {"ManageScene", "CGS"}});
  Play p(book);
  p.run(std::string(kIntoTheDay) + kTurn + "wait 2\nsave 2\nwait 2");
  ASSERT_EQ(p.dump()["state"]["Main.I"], 42);
  p.run("restore 2\nframes 1\nwait 2");
  EXPECT_EQ(p.dump()["state"]["Main.I"], 41) << "the wait went on from where it was saved";
  p.run("wait 1.5");
  EXPECT_EQ(p.dump()["state"]["Main.I"], 42);
}

TEST(SavedGames, TheQuickSlotTakesThePageAndItsKeysBringItBack) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn);
  p.run("key f6");
  ASSERT_EQ(p.slot(platform::kQuickSaveSlot)["row"], 41);
  p.run(std::string(kTurn) + kTurn);
  p.run("key f9\nframes 30");
  EXPECT_EQ(p.dump()["state"]["Main.I"], 41);
  p.run(std::string(kTurn) + "quicksave\n" + kTurn + "quickload\nframes 30");
  EXPECT_EQ(p.dump()["state"]["Main.I"], 42);
}

TEST(SavedGames, TheGameSavesItselfAtTheStartOfADayAndOnEnteringAChoice) {
  Play p;
  p.run(std::string(kIntoTheDay) + "frames 2");
  EXPECT_EQ(p.slot(platform::kAutoSaveSlot)["row"], 40);
  p.run(std::string(kTurn) + kTurn + kTurn);
  // Ordinary pages leave the auto slot alone.
  EXPECT_EQ(p.slot(platform::kAutoSaveSlot)["row"], 40);
  p.run(kTurn);
  ASSERT_EQ(p.dump()["state"]["Main.I"], kChoiceRow);
  p.run("frames 2");
  EXPECT_EQ(p.slot(platform::kAutoSaveSlot)["row"], kChoiceRow);
  // Opened, the choice is offered again.
  p.run("press BTN.Sentaku1\nframes 30\nrestore 0\nframes 30");
  EXPECT_EQ(p.dump()["state"]["Main.I"], kChoiceRow);
}

// Opened from the title, a save is no start of a day: the auto slot keeps the day's real start.
TEST(SavedGames, OpenedFromTheTitleASaveLeavesTheAutoSlotAsItWas) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn + kTurn + "save 9\ncall BTN.TitleBack\nframes 120");
  ASSERT_EQ(p.dump()["scene"], "Title");
  const json before = p.slot(platform::kAutoSaveSlot);
  ASSERT_EQ(before["row"], 40);
  // Slot 9 is the third of page two.
  p.run("action load\ntap -220 280\nframes 1");
  EXPECT_EQ(p.text("SaveSlotNumber3"), "No.09");
  p.run("key escape");
  p.run("restore 9\nframes 30");
  EXPECT_EQ(p.dump()["scene"], "MainMTR");
  EXPECT_EQ(p.dump()["state"]["Main.I"], 42);
  EXPECT_EQ(p.slot(platform::kAutoSaveSlot), before);
}

TEST(SavedGames, NoSaveIsOfferedOffTheStoryPagesNorOnAChoice) {
  Play p;
  p.run("frames 2\naction save");
  EXPECT_FALSE(p.story.on("SavePanel"));
  EXPECT_THROW(p.run("save 1"), runner::ScriptError);
  // Loading is: from the title.
  p.run("action load");
  EXPECT_TRUE(p.story.on("SavePanel"));
  p.run("key escape");
  EXPECT_FALSE(p.story.on("SavePanel"));
  p.run(std::string("set Title.MTRInt 1\nset Main.I 44\nset Title.EndF true\nwait 2\nframes 2\naction save"));
  ASSERT_EQ(p.dump()["state"]["Main.I"], kChoiceRow);
  EXPECT_FALSE(p.story.on("SavePanel"));
  EXPECT_THROW(p.run("save 1"), runner::ScriptError);
}

TEST(SaveScreen, OverwritingAndDeletingAskFirstAndNoLeavesTheSlotAsItWas) {
  Play p;
  p.run(std::string(kIntoTheDay) + "key escape\npress Reading.Save\n");
  ASSERT_TRUE(p.story.on("SavePanel"));
  p.run("press Reading.SaveSlot");  // an empty slot: saved at once
  EXPECT_FALSE(p.story.on("SaveConfirm"));
  EXPECT_EQ(p.slot(1)["row"], 40);
  p.run("key escape\nkey escape\n" + std::string(kTurn) + "action save\npress Reading.SaveSlot");
  EXPECT_TRUE(p.story.on("SaveConfirm"));
  EXPECT_EQ(p.text("SaveQuestion"), "上書きしますか？");
  p.run("press Reading.AnswerNo");
  EXPECT_EQ(p.slot(1)["row"], 40);
  p.run("press Reading.SaveSlot\npress Reading.AnswerYes");
  EXPECT_EQ(p.slot(1)["row"], 41);
  EXPECT_EQ(p.text("SaveSlotNumber1"), "No.01");
  EXPECT_EQ(p.text("SaveSlotPlace1"), "まつり編 一日目");

  p.run("press Reading.DeleteSlot");
  EXPECT_EQ(p.text("SaveQuestion"), "削除しますか？");
  p.run("key escape");  // the question is answered no; the screen stays
  EXPECT_TRUE(p.story.on("SavePanel"));
  EXPECT_TRUE(p.slot(1).is_object());
  p.run("press Reading.DeleteSlot\npress Reading.AnswerYes");
  EXPECT_TRUE(p.slot(1).is_null());
}

TEST(SaveScreen, TheLoadScreenOpensASlotOfAnyPage) {
  Play p;
  p.run(std::string(kIntoTheDay) + kTurn + "save 14\n" + kTurn + "action load");
  ASSERT_TRUE(p.story.on("SavePanel"));
  EXPECT_EQ(p.text("SaveTitle"), "ロード");
  // Slot 14 is the second of page three.
  p.run("tap -110 280");
  EXPECT_EQ(p.text("SaveSlotNumber2"), "No.14");
  EXPECT_EQ(p.text("SaveSlotPlace2"), "まつり編 一日目");
  EXPECT_EQ(p.text("SaveSlotNumber1"), "No.13");
  p.run("call Reading.SavePage");  // the first page button: the game's own slots
  EXPECT_EQ(p.text("SaveSlotNumber1"), "オート");
  EXPECT_EQ(p.text("SaveSlotPlace1"), "まつり編 一日目");
  EXPECT_EQ(p.text("SaveSlotNumber2"), "クイック");
  EXPECT_EQ(p.text("SaveSlotPlace2"), "— 空き —");
  EXPECT_FALSE(p.story.on("SaveSlot3"));
  p.run("press Reading.SaveSlot\nframes 30");  // the auto-save of the day's start
  EXPECT_FALSE(p.story.on("SavePanel"));
  EXPECT_EQ(p.dump()["state"]["Main.I"], 40);
}

struct RestoreRefused {
  const char* name;
  const char* command;
  const char* message;
};

class RestoreErrors : public testing::TestWithParam<RestoreRefused> {};

TEST_P(RestoreErrors, AreScriptErrorsNamingTheLine) {
  const RestoreRefused& c = GetParam();
  testing_support::TempDir dir;
  const auto script = dir.path() / "script.txt";
  std::ofstream(script) << "frames 2\n# nothing saved yet\n" << c.command << "\n";
  const auto run =
      testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --start Title --script " + script.string());
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find(std::string("script line 3: ") + c.message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, RestoreErrors,
    testing::Values(RestoreRefused{"EmptySlot", "restore 5", "restore 5: slot 5 is empty"},
                    RestoreRefused{"PastTheLastSlot", "restore 61", "restore 61: no such slot (-1 to 60)"},
                    RestoreRefused{"BelowTheQuickSlot", "restore -2", "restore -2: no such slot"},
                    RestoreRefused{"NotANumber", "restore one", "restore: expected a slot number"},
                    RestoreRefused{"EmptyQuickSlot", "quickload", "restore -1: slot -1 is empty"},
                    RestoreRefused{"SaveOnTheTitle", "save 1", "save 1: no save is offered here (Title)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlotWordsCase {
  const char* name;
  platform::ResumeValues values;
  const char* words;
};

class SlotWords : public testing::TestWithParam<SlotWordsCase> {};

TEST_P(SlotWords, NameTheRouteAndTheDayOfTheRow) {
  EXPECT_EQ(reading::routeAndDay(GetParam().values), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SlotWords,
    testing::Values(
        SlotWordsCase{"MatsuriSecondDay", {{"Main.RootInt", "1"}, {"Main.I", "150"}}, "まつり編 二日目"},
        SlotWordsCase{"TheRowNotTheChapterValueBefore",
                      {{"Main.RootInt", "1"}, {"Title.MTRInt", "1"}, {"Main.I", "109"}},
                      "まつり編 二日目"},
        SlotWordsCase{
            "NeneneTrueFourthDay", {{"Main.RootInt", "5"}, {"Main.I", "450"}}, "ねねね編 四日目・真"},
        SlotWordsCase{"Prologue", {{"Main.RootInt", "0"}, {"Main.I", "3"}}, "プロローグ 一日目"},
        SlotWordsCase{"HiddenRoute", {{"Main.RootInt", "8"}, {"Main.I", "3"}}, "GRD編"},
        SlotWordsCase{"NoRoute", {{"Main.I", "3"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
