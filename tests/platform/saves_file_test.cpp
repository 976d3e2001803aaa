// The saves file a player carries between devices: what it keeps, and what it refuses to be.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/saves_file.h"
#include "platform/sqlite_store.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Checks that a saves file gives back what was put into it, and that bytes which are not a sound
// saves file come back as a refusal whose message says why. One sample content feeds both halves:
// it is written and read back for comparison, and its bytes are cut, overwritten or edited through
// SQLite to make the damaged cases. Foreign databases are built from scratch in a temporary
// directory and read in as bytes. The last test goes the other way, handing a saves file to the
// progress store.
class QuietLog final : public Log {
 private:
  void writeLine(std::string_view) override {}
};

// Gives equal content on each call, so tests may compare the results of separate calls. The quick
// save slot has empty words and an empty picture, which covers those beside the full game in slot
// 1.
SavesContent someContent() {
  SavesContent content;
  std::vector<std::uint8_t> picture(5000);
  // The cast wraps at 256: index 36 gives 252, index 37 gives 259, stored as 3. As 7 and 256 share
  // no factor, all byte values turn up, zero included, so a picture cut at a zero byte would be
  // noticed.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7);
  content.games[1] = {{{"Main.I", "80"}, {"Main.RootInt", "1"}}, 1767225600, "「まつり、待って」", picture};
  content.games[kQuickSaveSlot] = {{{"Main.I", "3"}}, 1767225700, "", {}};
  content.readPages = {{1, 40}, {1, 41}, {3, 7}};
  content.resume = ResumeValues{{"Main.I", "41"}, {"music", "BGM03"}};
  content.preferences = "{\n  \"textSpeed\": \"fast\"\n}\n";
  // The held type is named outright, so 2 is stored as an int and true as a bool with no
  // conversion choosing for them.
  content.progress = {{"MTRDay", StoredValue(std::in_place_type<int>, 2)},
                      {"ProBool", StoredValue(std::in_place_type<bool>, true)}};
  return content;
}

std::string bytesOf(const SavesContent& content) {
  // The result holds either the bytes or something else. In the second case the expectation
  // records a failure and std::get then throws, which ends the test.
  auto bytes = savesFileBytes(content);
  EXPECT_TRUE(std::holds_alternative<std::string>(bytes));
  return std::get<std::string>(bytes);
}

// An SQLite file made by `make` on a fresh database, as bytes.
std::string database(const std::function<void(sqlite3*)>& make) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "made.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  make(db);
  // Closed before the file is read, so the bytes are those of a finished database.
  sqlite3_close(db);
  return testing_support::readFile(file);
}

// Returns void because ASSERT needs that. A failed statement marks the test as failed but leaves
// only this function: the callers still close the connection and return the bytes.
void run(sqlite3* db, const std::string& sql) {
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// A sound saves file changed behind the game's back by `sql`.
std::string edited(const std::string& sql) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "edited.db";
  testing_support::writeFile(file, std::get<std::string>(savesFileBytes(someContent())));
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  run(db, sql);
  sqlite3_close(db);
  return testing_support::readFile(file);
}

void expectSame(const SavesContent& read, const SavesContent& written) {
  EXPECT_EQ(read.games, written.games);
  EXPECT_EQ(read.readPages, written.readPages);
  EXPECT_EQ(read.resume, written.resume);
  EXPECT_EQ(read.preferences, written.preferences);
  // Stops here on a different count, so the loop never indexes past the shorter list. Entries are
  // compared in order.
  ASSERT_EQ(read.progress.size(), written.progress.size());
  for (std::size_t i = 0; i < read.progress.size(); ++i) {
    EXPECT_EQ(read.progress[i].key, written.progress[i].key);
    EXPECT_EQ(read.progress[i].value, written.progress[i].value);
  }
}

TEST(SavesFile, KeepsEverythingItIsGivenThroughAFile) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "saves.db";
  // A result that tests true means the write failed.
  ASSERT_FALSE(writeSavesFile(file, someContent()));
  const auto read = readSavesFile(file);
  // The text after << is evaluated only when the assertion fails, so std::get<SavesRefused> does
  // not throw on a good read.
  ASSERT_TRUE(std::holds_alternative<SavesContent>(read)) << std::get<SavesRefused>(read).message;
  expectSame(std::get<SavesContent>(read), someContent());
  EXPECT_TRUE(isSavesFile(file));
}

// Written by the desktop's runner (--export-saves) from a store of two slots; the web's unit tests read
// it too, so a file made on one imports on the other.
TEST(SavesFile, ReadsTheFileOfTheFirstFormatAsTheDesktopWroteIt) {
  const auto read =
      readSavesFile(std::filesystem::path(YAMI_SOURCE_DIR) / "tests/platform/saves_file_format_1.db");
  ASSERT_TRUE(std::holds_alternative<SavesContent>(read)) << std::get<SavesRefused>(read).message;
  // The expected values are spelled out instead of taken from someContent(): the file is fixed, so
  // a change to the sample must not change what is expected here.
  const SavesContent& content = std::get<SavesContent>(read);
  ASSERT_EQ(content.games.size(), 2u);
  const SavedGame& first = content.games.at(1);
  EXPECT_EQ(first.savedAt, 1767225600);
  EXPECT_EQ(first.words, "「まつり、待って」");
  EXPECT_EQ(first.picture, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 1, 2, 3}));
  EXPECT_EQ(first.values, (ResumeValues{{"Main.I", "80"}, {"Main.RootInt", "1"}}));
  EXPECT_EQ(content.games.at(2).words, "夜の神社");
  EXPECT_TRUE(content.games.at(2).picture.empty());
  EXPECT_EQ(content.readPages, (std::vector<PageRef>{{1, 40}, {1, 41}}));
  EXPECT_EQ(content.resume, (ResumeValues{{"Main.I", "41"}, {"Main.RootInt", "1"}}));
  EXPECT_EQ(content.preferences, "{\n  \"textSpeed\": \"fast\"\n}\n");
  ASSERT_EQ(content.progress.size(), 1u);
  EXPECT_EQ(content.progress[0].key, "MTRDay");
}

TEST(SavesFile, IsTheSameBytesForTheSameContent) {
  // What the desktop writes the web reads, and back: nothing in it depends on where it was made.
  EXPECT_EQ(bytesOf(someContent()), bytesOf(someContent()));
}

struct RefusedCase {
  const char* name;
  // A function, not the bytes themselves: kRefused is set up before any test runs, while building
  // the bytes uses SQLite, temporary directories and test assertions.
  std::function<std::string()> bytes;
  const char* why;  // in the message, after the file's name
};

// The first half keeps the SQLite header, so the file is refused as damaged and not as something
// other than a database.
std::string cut(std::string bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// With the upper three bytes zeroed the last one is the whole number, so this works for versions 0
// to 255: 2 becomes 00 00 00 02.
std::string withVersion(int version) {
  std::string bytes = bytesOf(someContent());
  // user_version: four bytes big-endian at offset 60 of the header.
  bytes[60] = bytes[61] = bytes[62] = 0;
  bytes[63] = static_cast<char>(version);
  return bytes;
}

// Overwrites the 192 bytes at offsets 4104 to 4295. The first page, with the header and version,
// stays whole, so the damage is what the reader must notice.
std::string withPageTrampled() {
  std::string bytes = bytesOf(someContent());
  // Past the first page, where the tables' pages begin.
  for (std::size_t i = 4096 + 8; i < 4096 + 200 && i < bytes.size(); ++i) bytes[i] = '\x5a';
  return bytes;
}

std::string progressStore() {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "progress.db";
  {
    auto store = SqliteStore::open(file, log);
    store->setInt("MTRDay", 2);
    store->save();
  }
  return testing_support::readFile(file);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits. The newer version is worked out from kSavesFileVersion and stays one ahead when that
// rises. In the last case SQLite keeps 'soon' as text whatever the column's declared type, so the
// edit succeeds and only the reader can object.
const RefusedCase kRefused[] = {
    {"Empty", [] { return std::string(); }, "it is empty"},
    {"Text", [] { return std::string("saves: none\n"); }, "not an SQLite database"},
    {"CutShort", [] { return cut(bytesOf(someContent())); }, "damaged"},
    {"PageTrampled", withPageTrampled, "damaged"},
    {"NewerVersion", [] { return withVersion(kSavesFileVersion + 1); }, "newer version"},
    {"NoVersion", [] { return withVersion(0); }, "no format version"},
    {"ProgressStore", progressStore, "is a progress store"},
    {"OtherProgramsDatabase",
     [] { return database([](sqlite3* db) { run(db, "CREATE TABLE notes(body TEXT)"); }); },
     "another program's database"},
    {"TableMissing", [] { return edited("DROP TABLE read_pages"); }, "no such table: read_pages"},
    {"ValueOfAnotherType", [] { return edited("UPDATE saves SET saved_at = 'soon' WHERE slot = 1"); },
     "saved_at of a row is not of its type"},
};

class SavesFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SavesFileRefused, NamingTheFileAndWhy) {
  // The path serves as the name to look for in the message; the content is passed in directly.
  const auto read = readSavesBytes(GetParam().bytes(), "/saves/here.db");
  ASSERT_TRUE(std::holds_alternative<SavesRefused>(read));
  const std::string& message = std::get<SavesRefused>(read).message;
  EXPECT_NE(message.find("saves file /saves/here.db: "), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
  EXPECT_NE(message.find("nothing was imported"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, SavesFileRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavesFile, IsRefusedAsAProgressStoreAndLeftAsItIs) {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "saves.db";
  ASSERT_FALSE(writeSavesFile(file, someContent()));
  const std::string before = testing_support::readFile(file);
  try {
    SqliteStore::open(file, log);
    // Reached only if open did not throw. An exception of another type is not caught below and
    // fails the test too.
    FAIL() << "opened a saves file as a progress store";
  } catch (const StoreRefused& e) {
    EXPECT_NE(std::string(e.what()).find(file.string() + " is a saves file"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--import-saves"), std::string::npos) << e.what();
  }
  // Equal bytes show that the refused open wrote nothing into the file, and the count of one that
  // no journal or renamed copy was left beside it.
  EXPECT_EQ(testing_support::readFile(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace platform
