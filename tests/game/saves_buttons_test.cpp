// 設定's 書き出す and 読み込む on the desktop: the saves file in the data folder, beside the progress.
#include "game/saves_buttons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/saves_file.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// Presses the export and import buttons of the preferences in headless sessions and reads the
// message each one leaves. A Player is a temporary folder with a one-row book, a progress store
// and a session running on them. One player's store is given a saved game and exported, the file
// is copied to a second player's data folder, and the import there must bring back the same game
// in the same slot. The preferences have to be opened before a button is pressed.
const platform::SavedGame kGame{{{"Main.I", "40"}, {"Main.RootInt", "1"}}, 1767225600, "二", {1, 2, 3}};

// The folder is declared before the session, so it is destroyed after it and the session never
// outlives its files.
struct Player {
  testing_support::TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;

  Player() {
    ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    // The book's one written row is sheet 1, row 40, the place that kGame's Main.RootInt and
    // Main.I name.
    options.book = testing_support::FixtureBook().row(1, 40, {{"MainText", "二"}}).write(dir.path());
    options.store = dir.path() / "data" / "progress.db";
    options.preferences = dir.path() / "config" / "preferences.json";
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    session->frames(2, 1.0 / 60);
  }
  std::filesystem::path savesFile() const {
    return dir.path() / "data" / std::string(platform::kSavesFileName);
  }
  Program& program() { return session->program(); }
  // Runs the press through a script runner and then copies the label's text into said, so said
  // holds the result of the latest press only.
  void press(const std::string& handler) {
    std::ostringstream ignored;
    runner::ScriptRunner(*session, 1.0 / 60.0, ignored).execute("press " + handler);
    auto* object = session->engine().find("PreferencesSavesMessage");
    said = object ? platform::utf16ToUtf8(object->getComponent<platform::TextLabel>()->text) : "(no label)";
  }
  std::string said;
};

TEST(SavesButtons, WriteTheFileInTheDataFolderAndReadItThereOnAnotherDevice) {
  Player from;
  from.program().readingStore().writeSavedGame(3, kGame);
  from.program().reading().openPreferences();
  from.press("Reading.ExportSaves");
  EXPECT_EQ(from.said, "書き出しました: " + from.savesFile().string());
  ASSERT_TRUE(std::filesystem::exists(from.savesFile()));

  Player to;
  // copy_file makes no folders, so this relies on the second player's data folder being there once
  // its session has started.
  std::filesystem::copy_file(from.savesFile(), to.savesFile());
  to.program().reading().openPreferences();
  to.press("Reading.ImportSaves");
  // One game was written and no page was marked as read, hence the counts 1 and 0.
  EXPECT_EQ(to.said, "読み込みました: セーブ 1 件、既読 0 ページ");
  EXPECT_EQ(to.program().readingStore().savedGames().at(3), kGame);
}

TEST(SavesButtons, SayWhyAFileIsNotTaken) {
  Player player;
  player.program().reading().openPreferences();
  player.press("Reading.ImportSaves");
  EXPECT_EQ(player.said, "読み込めませんでした: saves file " + player.savesFile().string() +
                             " is not there; nothing was imported");
}

}  // namespace
}  // namespace game
