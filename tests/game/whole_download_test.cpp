// 設定's すべてダウンロード: not on the panel unless the game offers it (the desktop's 設定 is as before);
// offered, its press starts the download, and what the download says shows on it, with the share
// fetched filling the bar from its left edge.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/program.h"
#include "platform/game_object.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/whole_download.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// Drives the preferences panel of a headless game session to check its row for the whole download.
// Player builds the session on a one-row book in a temporary directory, and Counted takes the
// place of a real download, so a press shows up as a count and nothing is fetched. The second test
// then plays the download's part by hand, passing text and share to showDownload and reading the
// label and the bar back from the scene.
struct Counted final : reading::WholeDownload {
  int started = 0;
  void start() override { ++started; }
};

// dir is declared before session, so the session is destroyed first, while the directory holding
// its progress.db is still there.
struct Player {
  testing_support::TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;

  Player() {
    ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = testing_support::FixtureBook().row(1, 40, {{"MainText", "二"}}).write(dir.path());
    options.store = dir.path() / "progress.db";
    options.preferences = dir.path() / "preferences.json";
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    session->frames(2, 1.0 / 60);
  }
  reading::ReadingAids& reading() { return session->program().reading(); }
  // Takes the same way as a script's press command; what the runner writes is dropped.
  void press(const std::string& handler) {
    std::ostringstream ignored;
    runner::ScriptRunner(*session, 1.0 / 60.0, ignored).execute("press " + handler);
  }
  // Among the objects showing.
  platform::GameObject& object(const char* name) {
    // find passes over objects that are switched off, so a hidden object and an absent one both
    // end in the throw below.
    platform::GameObject* found = session->engine().find(name);
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not showing");
    return *found;
  }
  bool shown(const char* name) { return session->engine().find(name) != nullptr; }
  std::string text(const char* name) {
    return platform::utf16ToUtf8(object(name).getComponent<platform::TextLabel>()->text);
  }
};

TEST(WholeDownload, IsNotOnThePanelUnlessTheGameOffersIt) {
  Player player;
  player.reading().openPreferences();
  player.session->frames(1);
  EXPECT_FALSE(player.shown("PreferencesDownloadAll"));
  EXPECT_FALSE(player.shown("PreferencesDownloadTrack"));
}

TEST(WholeDownload, OfferedItStartsOnItsPressAndShowsHowFarItGot) {
  Player player;
  Counted download;
  player.reading().offerWholeDownload(&download, u"すべてダウンロード (2.2 MB)");
  player.reading().openPreferences();
  player.session->frames(1);
  ASSERT_TRUE(player.shown("PreferencesDownloadAll"));
  EXPECT_EQ(player.text("PreferencesDownloadAll"), "すべてダウンロード (2.2 MB)");
  EXPECT_FALSE(player.shown("PreferencesDownloadTrack")) << "no bar before it runs";

  player.press("Reading.DownloadAll");
  EXPECT_EQ(download.started, 1);

  player.reading().showDownload(u"ダウンロード中… 0.6 / 2.2 MB", 0.25f);
  EXPECT_EQ(player.text("PreferencesDownloadAll"), "ダウンロード中… 0.6 / 2.2 MB");
  ASSERT_TRUE(player.shown("PreferencesDownloadFill"));
  const platform::RectPlacement& track = player.object("PreferencesDownloadTrack").rect;
  const platform::RectPlacement& fill = player.object("PreferencesDownloadFill").rect;
  EXPECT_FLOAT_EQ(fill.size.x, track.size.x / 4);
  // Position is the middle of a rect, so half the width is taken off to compare left edges. A
  // track 200 wide at 0 has its edge at -100; a fill 50 wide must then sit at -75.
  EXPECT_FLOAT_EQ(fill.position.x - fill.size.x / 2, track.position.x - track.size.x / 2);

  // Without a share there is no bar, only the text.
  player.reading().showDownload(u"ダウンロード済み (2.2 MB)", std::nullopt);
  EXPECT_EQ(player.text("PreferencesDownloadAll"), "ダウンロード済み (2.2 MB)");
  EXPECT_FALSE(player.shown("PreferencesDownloadFill"));
}

}  // namespace
}  // namespace game
