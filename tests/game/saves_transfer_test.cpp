// The saves file between two players' stores: exported from one, imported into another.
#include "game/saves_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/recording_log.h"
#include "platform/saves_file.h"
#include "platform/sqlite_store.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using platform::SavedGame;

// Moves saves between the SQLite stores of two players and checks what arrives and what stays
// behind. One player's store is filled by played() and exported; the other imports the file and is
// compared with the first, or with its own earlier state. Saved games, read marks and the resume
// point are carried, preferences only to a player who has none, and progress entries not at all. A
// refused file must leave the importing player's store and preferences as they were.
const std::string kPreferences = "{\n  \"textSpeed\": \"fast\",\n  \"musicVolume\": 40\n}\n";
const SavedGame kGame{
    {{"Main.I", "80"}, {"Main.RootInt", "1"}}, 1767225600, "「待って」", {0x89, 'P', 'N', 'G'}};

// Members are initialised in the order they are declared, and opening the store uses storeFile and
// log, so both must stay above it.
struct Player {
  testing_support::TempDir dir;
  platform::headless::RecordingLog log;
  std::filesystem::path storeFile = dir.path() / "data" / "progress.db";
  std::filesystem::path preferences = dir.path() / "config" / "preferences.json";
  std::unique_ptr<platform::SqliteStore> store = platform::SqliteStore::open(storeFile, log);

  // The one store fills two places in PlayerFiles. It is dereferenced here, so files() must not be
  // called between store.reset() and a reopening.
  PlayerFiles files() { return {*store, *store, preferences, {}}; }
};

// Leaves something of each kind to carry: a progress entry, two read marks, a resume point, a
// numbered slot, the automatic slot and a preferences file.
void played(Player& player) {
  player.store->setInt("MTRDay", 3);
  player.store->save();
  player.store->markRead({1, 40});
  player.store->markRead({1, 41});
  player.store->setResumePoint({{"Main.I", "41"}});
  player.store->flush();
  player.store->writeSavedGame(1, kGame);
  player.store->writeSavedGame(platform::kAutoSaveSlot, kGame);
  std::filesystem::create_directories(player.preferences.parent_path());
  testing_support::writeFile(player.preferences, kPreferences);
}

TEST(SavesTransfer, CarriesTheSlotsMarksAndPreferencesToAFreshStoreButNotTheProgress) {
  Player from;
  played(from);
  const auto file = from.dir.path() / "carried.db";
  ASSERT_EQ(exportSaves(from.files(), file), std::nullopt);

  Player to;
  const ImportOutcome outcome = importSaves(to.files(), file);
  ASSERT_TRUE(outcome.done()) << outcome.message;
  EXPECT_EQ(to.store->savedGames(), from.store->savedGames());
  EXPECT_TRUE(to.store->isRead({1, 41}));
  EXPECT_EQ(to.store->resumePoint(), (platform::ResumeValues{{"Main.I", "41"}}));
  EXPECT_EQ(testing_support::readFile(to.preferences), kPreferences);
  // The exporting player had MTRDay set to 3; finding no entries here shows that it was left
  // behind.
  EXPECT_TRUE(to.store->entries().empty());
  // The two are slot 1 and the automatic slot, which counts like the others.
  EXPECT_NE(outcome.message.find("2 saved games taken"), std::string::npos) << outcome.message;

  // And it was made durable: another run sees it.
  to.store.reset();
  // The first store object is gone by now, so what is read here comes from the file and not from
  // memory.
  auto again = platform::SqliteStore::open(to.storeFile, to.log);
  EXPECT_EQ(again->savedGames().size(), 2u);
  EXPECT_TRUE(again->isRead({1, 40}));
}

TEST(SavesTransfer, LeavesThePreferencesOfAPlayerWhoHasThem) {
  Player from;
  played(from);
  const auto file = from.dir.path() / "carried.db";
  ASSERT_EQ(exportSaves(from.files(), file), std::nullopt);
  Player to;
  std::filesystem::create_directories(to.preferences.parent_path());
  // A preferences file with no settings in it still counts as the player's own and must not be
  // replaced.
  testing_support::writeFile(to.preferences, "{}\n");
  ASSERT_TRUE(importSaves(to.files(), file).done());
  EXPECT_EQ(testing_support::readFile(to.preferences), "{}\n");
}

struct RefusedImport {
  const char* name;
  // Makes the file to import from the bytes of a good export. A plain function pointer is enough
  // because the lambdas capture nothing.
  std::string (*bytes)(const std::string& sound);
  const char* why;
};

const RefusedImport kRefusedImports[] = {
    {"CutShort", [](const std::string& sound) { return sound.substr(0, sound.size() / 2); }, "damaged"},
    {"PreferencesNotTheGames",
     [](const std::string&) {
       // The file itself is built properly and only the preferences text inside it is bad, so this
       // case gets past the damage check that stops CutShort.
       platform::SavesContent content;
       content.games[4] = kGame;
       content.preferences = "{ not json";
       return std::get<std::string>(platform::savesFileBytes(content));
     },
     "its preferences do not read as the game's"},
};

class SavesTransferRefused : public ::testing::TestWithParam<RefusedImport> {};

TEST_P(SavesTransferRefused, ChangesNothing) {
  Player from;
  played(from);
  const std::string sound = std::get<std::string>(exportedBytes(from.files()));
  const auto file = from.dir.path() / "bad.db";
  testing_support::writeFile(file, GetParam().bytes(sound));

  Player to;
  // Gives the importing player a game to lose, so that an import which wiped the store would be
  // noticed.
  to.store->writeSavedGame(2, kGame);
  // The store is closed before its file is read and opened again for the import. The same closing
  // comes before the second reading, so both byte copies are taken with no store open on the file.
  to.store.reset();
  const std::string storeBefore = testing_support::readFile(to.storeFile);
  to.store = platform::SqliteStore::open(to.storeFile, to.log);
  const ImportOutcome outcome = importSaves(to.files(), file);
  EXPECT_FALSE(outcome.done());
  EXPECT_NE(outcome.message.find(file.string()), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find(GetParam().why), std::string::npos) << outcome.message;
  to.store.reset();
  EXPECT_EQ(testing_support::readFile(to.storeFile), storeBefore);
  // This player never had preferences, so a file here could only have come from the refused
  // import.
  EXPECT_FALSE(std::filesystem::exists(to.preferences));
}

INSTANTIATE_TEST_SUITE_P(Files, SavesTransferRefused, ::testing::ValuesIn(kRefusedImports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
