/*
 * Checks a store of int and bool values under string keys. One set of typed tests runs against
 * both the memory and the SQLite store; the rest look at the SQLite file. Those write through a
 * store, close it by leaving a scope or by a reset, and open the same path again to see what
 * reached the disk. A raw second connection locks the file or changes its rows meanwhile, and
 * collected log lines show what the store reported. A lock has to be released before a save or a
 * close can write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

class CollectingLog final : public Log {
 public:
  std::vector<std::string> lines;

 private:
  // The view is copied into an owned string, because the text behind it need not outlive the call.
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
};

// Keeps the order of the entries, so comparing the result with an expected list checks sorting as
// well as content.
std::vector<std::pair<std::string, StoredValue>> flatten(const std::vector<StoredEntry>& entries) {
  std::vector<std::pair<std::string, StoredValue>> result;
  for (const auto& entry : entries) result.emplace_back(entry.key, entry.value);
  return result;
}

// Files in `dir` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
  }
  // A directory is listed in no set order. Sorted, a moved file comes before its own journal,
  // whose name is the same with more at the end, and tests can rely on the index.
  std::sort(found.begin(), found.end());
  return found;
}

// A second connection to a store's file, standing in for another program.
class Connection {
 public:
  // Creates the database if the file is absent, but not its parent directory. A fatal assertion
  // cannot be used in a constructor, so a failed open is recorded and the test goes on.
  explicit Connection(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
  }
  // Closing rolls back an open transaction, which also frees its lock if a test leaves the scope
  // early.
  ~Connection() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs several statements separated by semicolons and stops at the first that fails. SQLite
  // allocates the error text, so it must be released with sqlite3_free, which accepts null.
  void exec(const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

// --- behaviour both stores share ---

struct MemoryStoreMaker {
  std::unique_ptr<KeyValueStore> make() { return std::make_unique<MemoryStore>(); }
};

// The directory and the log live in the maker because the store it returns works with both.
struct SqliteStoreMaker {
  TempDir dir;
  CollectingLog log;
  std::unique_ptr<KeyValueStore> make() {
    auto store = SqliteStore::open(dir.path() / "progress.db", log);
    EXPECT_NE(store, nullptr);
    return store;
  }
};

template <typename Maker>
class KeyValueStoreContract : public ::testing::Test {
 protected:
  // Must be declared before `store`, whose initializer uses it. Members are destroyed in reverse,
  // so the store closes while its log and directory still exist.
  Maker maker;
  std::unique_ptr<KeyValueStore> store = maker.make();
};

struct StoreNames {
  template <typename Maker>
  static std::string GetName(int) {
    return std::is_same_v<Maker, MemoryStoreMaker> ? "Memory" : "Sqlite";
  }
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(KeyValueStoreContract, Stores, StoreNames);

// The fixture is a template, so its members need `this->` to be found. The last check shows that
// reading an absent key does not add it.
TYPED_TEST(KeyValueStoreContract, AbsentKeysReadTheDefault) {
  for (const int fallback : {0, -1, 7, INT_MIN, INT_MAX})
    EXPECT_EQ(this->store->getInt("absent", fallback), fallback);
  EXPECT_TRUE(this->store->getBool("absent", true));
  EXPECT_FALSE(this->store->getBool("absent", false));
  EXPECT_TRUE(this->store->entries().empty());
}

// Both defaults are tried on the int: if 5 were converted to true, the read with a default of
// false would show it.
TYPED_TEST(KeyValueStoreContract, AValueOfTheOtherTypeReadsTheDefault) {
  this->store->setInt("count", 5);
  this->store->setBool("flag", false);
  EXPECT_TRUE(this->store->getBool("count", true));
  EXPECT_FALSE(this->store->getBool("count", false));
  EXPECT_EQ(this->store->getInt("flag", 9), 9);
  EXPECT_EQ(this->store->getInt("count", 0), 5);
  EXPECT_FALSE(this->store->getBool("flag", true));
}

// The type belongs to the value and not to the key, so an int and a bool cannot stand side by side
// under one key.
TYPED_TEST(KeyValueStoreContract, SettingAgainReplacesValueAndType) {
  this->store->setInt("k", 1);
  this->store->setInt("k", 2);
  EXPECT_EQ(this->store->getInt("k", 0), 2);
  this->store->setBool("k", true);
  EXPECT_TRUE(this->store->getBool("k", false));
  EXPECT_EQ(this->store->getInt("k", -1), -1);
  EXPECT_EQ(this->store->entries().size(), 1u);
}

// The order is that of unsigned bytes: the empty key first, capitals before small letters, "route"
// before "route.a", and "あ", whose first byte is 0xE3, last. Setting "route.a" again changes its
// type but not its place.
TYPED_TEST(KeyValueStoreContract, EntriesAreSortedByKey) {
  for (const char* key : {"route.b", "あ", "Zeta", "route.a", "", "route"}) this->store->setInt(key, 1);
  this->store->setBool("route.a", true);
  const std::vector<std::pair<std::string, StoredValue>> expected = {
      {"", 1}, {"Zeta", 1}, {"route", 1}, {"route.a", true}, {"route.b", 1}, {"あ", 1}};
  EXPECT_EQ(flatten(this->store->entries()), expected);
}

TYPED_TEST(KeyValueStoreContract, SaveAndDeleteAllSucceed) {
  this->store->setInt("a", 1);
  EXPECT_TRUE(this->store->save());
  EXPECT_TRUE(this->store->save());  // nothing changed since
  EXPECT_TRUE(this->store->deleteAll());
  EXPECT_TRUE(this->store->entries().empty());
  EXPECT_EQ(this->store->getInt("a", 0), 0);
}

// --- the SQLite file ---

class SqliteStoreTest : public ::testing::Test {
 protected:
  // Each call opens another store on the same path. A null result is only recorded here, so tests
  // that go on to use it depend on the open having worked.
  std::unique_ptr<SqliteStore> open() {
    auto store = SqliteStore::open(file, log);
    EXPECT_NE(store, nullptr);
    return store;
  }

  TempDir dir;
  // Built from `dir`, so it must be declared after it.
  fs::path file = dir.path() / "saves" / "progress.db";  // "saves" does not exist yet
  CollectingLog log;
};

TEST_F(SqliteStoreTest, SavedValuesSurviveAReopenAndUnsavedOnesDoNot) {
  // Listed in key order, since it is compared directly with what the store returns. The keys try
  // quotes, SQL text, an empty name and letters outside ASCII. The one with a zero byte is given
  // its length, 3 + 1 + 6 = 10, or it would end at "nul".
  const std::vector<std::pair<std::string, StoredValue>> saved = {
      {"", 3},
      {"'); DROP TABLE kv; --", 4},
      {"chapter", INT_MAX},
      {"debt", INT_MIN},
      {"ending.seen", true},
      {"it's", false},
      {std::string("nul\0inside", 10), 5},
      {"椿", 6},
  };
  {
    auto store = open();
    for (const auto& [key, value] : saved) {
      if (const bool* flag = std::get_if<bool>(&value)) {
        store->setBool(key, *flag);
      } else {
        store->setInt(key, std::get<int>(value));
      }
    }
    ASSERT_TRUE(store->save());
    // These two changes are set but not saved, and closing the store drops them. That differs from
    // values a failed save left pending, which closing does write.
    store->setInt("chapter", 1);
    store->setBool("unsaved", true);
  }
  auto store = open();
  EXPECT_EQ(flatten(store->entries()), saved);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteStoreTest, DeleteAllIsDurableWithoutASave) {
  {
    auto store = open();
    store->setInt("a", 1);
    ASSERT_TRUE(store->save());
    // Still unsaved when everything is deleted, so both the row in the file and the change in
    // memory have to go.
    store->setInt("b", 2);
    ASSERT_TRUE(store->deleteAll());
    EXPECT_TRUE(store->entries().empty());
  }
  EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqliteStoreTest, AGarbageFileIsMovedAsideAndTheStoreStartsEmpty) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a page of noise", std::string(4096, '\x5a')},
      {"a line of text", "this is not a database\n"},
      {"a single byte", "x"},  // SQLite alone would take this for an empty database
  };
  // The case's name is also its directory, which keeps the moved files of one case out of the
  // count of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path db = dir.path() / c.what / "progress.db";
    fs::create_directories(db.parent_path());
    writeFile(db, c.bytes);
    CollectingLog caseLog;

    {
      auto store = SqliteStore::open(db, caseLog);
      ASSERT_NE(store, nullptr);
      EXPECT_TRUE(store->entries().empty());
      store->setInt("a", 1);
      EXPECT_TRUE(store->save());
    }
    // The first store is closed by now. This open must find a good database, so the counts below
    // stay at one moved file and one log line.
    auto reopened = SqliteStore::open(db, caseLog);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("a", 0), 1);

    const auto moved = filesStartingWith(db.parent_path(), "progress.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(moved[0].filename().string(), std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})")))
        << moved[0];
    EXPECT_EQ(readFile(moved[0]), c.bytes);
    ASSERT_EQ(caseLog.lines.size(), 1u);
    EXPECT_EQ(caseLog.lines[0], "progress store " + db.string() +
                                    " is unreadable (file is not a database); moved it to " +
                                    moved[0].string() + " and started from defaults");
  }
}

TEST_F(SqliteStoreTest, ALeftoverJournalMovesWithTheFile) {
  fs::create_directories(file.parent_path());
  writeFile(file, "garbage");
  // This is the name SQLite gives a database's rollback journal. Left in place, it could be taken
  // for the journal of the new database at the same path.
  const fs::path journal = file.string() + "-journal";
  writeFile(journal, "its journal");

  // The store is a temporary and closes at the end of this statement, before the directory is
  // listed.
  ASSERT_NE(open(), nullptr);
  const auto moved = filesStartingWith(file.parent_path(), "progress.db.corrupt-");
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1], moved[0].string() + "-journal");
  EXPECT_EQ(readFile(moved[1]), "its journal");
}

TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItIs) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"a table of its own",
       "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"},
      {"our table beside one of its own",
       "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);"
       "CREATE TABLE scores(name TEXT)"},
      {"kv with other columns", "CREATE TABLE kv(k TEXT, v BLOB)"},
      {"kv with a missing column", "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path db = dir.path() / c.what / "progress.db";
    fs::create_directories(db.parent_path());
    // This connection closes at the end of the statement, so the bytes read next are the finished
    // file.
    Connection(db).exec(c.sql);
    const std::string original = readFile(db);
    CollectingLog caseLog;

    try {
      SqliteStore::open(db, caseLog);
      ADD_FAILURE() << "opened";
    } catch (const StoreRefused& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("progress store " + db.string() +
                                                    " is another program's database ("))
          << e.what();
    }
    // Comparing all the bytes catches even a write that leaves the tables alone, such as a change
    // to the header.
    EXPECT_EQ(readFile(db), original);
    // The final dot leaves out the database itself and matches names such as those given to files
    // moved aside.
    EXPECT_TRUE(filesStartingWith(db.parent_path(), "progress.db.").empty());
  }
}

TEST_F(SqliteStoreTest, APathThatIsNotARegularFileIsRefused) {
  // Puts a directory where the database should be; the second path is a device.
  fs::create_directories(file);
  for (const fs::path& path : {file, fs::path("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(SqliteStore::open(path, log), StoreRefused);
  }
  EXPECT_FALSE(fs::exists("/dev/null-journal"));
  EXPECT_TRUE(fs::is_directory(file));
}

// Of seven rows one is valid, hence six log lines. The others have a key with the byte 0xFF, a
// blob as key, an unknown type, a bool of 2, an int of 2^32, which would be cut to 0 in 32 bits,
// and text that SQLite keeps as text even in an INTEGER column.
TEST_F(SqliteStoreTest, RowsThatAreNotOursAreSkippedAndLoggedOnce) {
  fs::create_directories(file.parent_path());
  Connection other(file);
  other.exec(
      "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL);"
      "INSERT INTO kv VALUES('MTRDay', 'int', 4);"
      "INSERT INTO kv VALUES(CAST(x'4d5452ff446179' AS TEXT), 'int', 1);"
      "INSERT INTO kv VALUES(x'01', 'int', 1);"
      "INSERT INTO kv VALUES('float', 'float', 1);"
      "INSERT INTO kv VALUES('two', 'bool', 2);"
      "INSERT INTO kv VALUES('wide', 'int', 4294967296);"
      "INSERT INTO kv VALUES('words', 'int', 'many')");

  auto store = open();
  EXPECT_EQ(flatten(store->entries()), (std::vector<std::pair<std::string, StoredValue>>{{"MTRDay", 4}}));
  ASSERT_EQ(log.lines.size(), 6u);
  EXPECT_THAT(log.lines,
              testing::Contains("progress store " + file.string() +
                                ": skipped the row of key 'MTR\\xffDay': the key is not UTF-8 text"));
  EXPECT_THAT(log.lines, testing::Contains("progress store " + file.string() +
                                           ": skipped the row of key 'float': its value of type 'float' is "
                                           "not ours"));
  // Read again after another connection's write, the same rows are not reported again.
  other.exec("UPDATE kv SET value = 5 WHERE key = 'MTRDay'");
  // The new value proves that the rows were read again, which gives the unchanged count below its
  // meaning.
  EXPECT_EQ(store->getInt("MTRDay", 1), 5);
  EXPECT_EQ(log.lines.size(), 6u);
  EXPECT_TRUE(filesStartingWith(file.parent_path(), "progress.db.").empty());
}

TEST_F(SqliteStoreTest, ALaterCorruptionNeverOverwritesAnEarlierMovedFile) {
  fs::create_directories(file.parent_path());
  // The store of the first round is already closed when the second garbage is written to the same
  // path.
  for (const char* garbage : {"first garbage", "second garbage"}) {
    writeFile(file, garbage);
    ASSERT_NE(open(), nullptr);
  }
  const auto moved = filesStartingWith(file.parent_path(), "progress.db.corrupt-");
  ASSERT_EQ(moved.size(), 2u);
  // Names sort by time, and a second one within the same second gets "-2".
  EXPECT_EQ(readFile(moved[0]), "first garbage");
  EXPECT_EQ(readFile(moved[1]), "second garbage");
}

TEST_F(SqliteStoreTest, AFailedSaveKeepsTheValuesAndALaterSaveRetries) {
  auto store = open();
  store->setInt("a", 1);
  ASSERT_TRUE(store->save());

  {
    Connection other(file);
    // Holds the file's lock until the rollback, so the store's saves fail as locked.
    other.exec("BEGIN EXCLUSIVE");
    store->setInt("a", 2);
    store->setBool("b", true);
    EXPECT_FALSE(store->save());
    EXPECT_FALSE(store->save());
    // Reads give the pending values, not the older ones still in the file.
    EXPECT_EQ(store->getInt("a", 0), 2);
    EXPECT_TRUE(store->getBool("b", false));
    // Two failed saves leave exactly two lines: the first failure names the waiting keys and warns
    // that progress cannot be saved, and the repeat adds nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "progress store " + file.string() +
                                 ": could not save (database is locked); 'a', 'b' stay pending, written at "
                                 "the next save, scene change or quit",
                             "progress store " + file.string() +
                                 ": progress cannot be saved (database is locked); it is kept while the game "
                                 "runs and saved once the file can be written"}));
    other.exec("ROLLBACK");
  }

  EXPECT_TRUE(store->save());
  EXPECT_EQ(log.lines.back(), "progress store " + file.string() + ": wrote the pending 'a', 'b'");
  // Closes the first store before the next is opened. With the assignment alone, the new one would
  // open while the old one still held the file.
  store.reset();
  store = open();
  EXPECT_EQ(flatten(store->entries()),
            (std::vector<std::pair<std::string, StoredValue>>{{"a", 2}, {"b", true}}));
}

TEST_F(SqliteStoreTest, WhatAFailedSaveLeftPendingIsWrittenWhenTheStoreCloses) {
  auto store = open();
  {
    Connection other(file);
    other.exec("BEGIN EXCLUSIVE");
    store->setInt("MTRDay", 4);
    EXPECT_FALSE(store->save());
    // The lock has to go before the reset below, because closing is the last chance to write the
    // value.
    other.exec("ROLLBACK");
  }
  store.reset();
  EXPECT_EQ(open()->getInt("MTRDay", 1), 4);
}

TEST_F(SqliteStoreTest, DeleteAllDropsEveryPendingWrite) {
  auto store = open();
  {
    Connection other(file);
    other.exec("BEGIN EXCLUSIVE");
    store->setInt("a", 1);
    EXPECT_FALSE(store->save());
    // Reports failure because the file is locked, but still forgets the pending 'a'. The later
    // read gives the default, and the save succeeds without bringing the value back.
    EXPECT_FALSE(store->deleteAll());
    other.exec("ROLLBACK");
  }
  EXPECT_EQ(store->getInt("a", 0), 0);
  EXPECT_TRUE(store->save());
  store.reset();
  EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqliteStoreTest, ReadsSeeWhatAnotherConnectionWrote) {
  auto store = open();
  store->setInt("MTRDay", 2);
  ASSERT_TRUE(store->save());
  // Reading once before the outside write matters: a value remembered from this read would show up
  // as 2 instead of 4 below.
  EXPECT_EQ(store->getInt("MTRDay", 1), 2);
  Connection(file).exec(
      "UPDATE kv SET value = 4 WHERE key = 'MTRDay'; INSERT INTO kv VALUES('PushF', 'int', 1)");
  EXPECT_EQ(store->getInt("MTRDay", 1), 4);
  EXPECT_EQ(flatten(store->entries()),
            (std::vector<std::pair<std::string, StoredValue>>{{"MTRDay", 4}, {"PushF", 1}}));
}

TEST_F(SqliteStoreTest, AConditionalWriteIsTestedAgainstTheFileWhenItIsWritten) {
  auto store = open();
  store->setInt("MTRDay", 1);
  ASSERT_TRUE(store->save());
  {
    Connection other(file);
    other.exec("BEGIN EXCLUSIVE");
    // The step from 1 to 2 is accepted because the value is still 1, and reads show 2 while it
    // waits. Once the other connection commits 3, the step no longer applies and reads give 3.
    EXPECT_TRUE(store->setIntIf("MTRDay", 1, 2, 1));
    EXPECT_FALSE(store->save());
    EXPECT_EQ(store->getInt("MTRDay", 1), 2);
    // Another copy of the game moves the value on while this one waits to write.
    other.exec("UPDATE kv SET value = 3 WHERE key = 'MTRDay'; COMMIT");
  }
  EXPECT_EQ(store->getInt("MTRDay", 1), 3);
  EXPECT_FALSE(store->setIntIf("MTRDay", 1, 2, 1));
  // A step given up because the file moved on is not a failed save, so this returns true and 3
  // stays in the file.
  EXPECT_TRUE(store->save());
  EXPECT_THAT(log.lines, testing::Contains("progress store " + file.string() +
                                           ": MTRDay left at 3: the file no longer holds the value it "
                                           "stepped from"));
  store.reset();
  EXPECT_EQ(open()->getInt("MTRDay", 1), 3);
}

TEST_F(SqliteStoreTest, AStoreLockedAtStartIsStillRead) {
  {
    auto store = open();
    store->setInt("MTRDay", 4);
    ASSERT_TRUE(store->save());
  }
  Connection other(file);
  other.exec("BEGIN EXCLUSIVE");
  // Opened while the lock is held. The store must still come back, and the saved 4 must be
  // readable before the rollback.
  auto store = open();
  EXPECT_EQ(store->getInt("MTRDay", 1), 4);
  store->setInt("PushF", 1);
  EXPECT_FALSE(store->save());
  other.exec("ROLLBACK");
  EXPECT_TRUE(store->save());
  // A locked file must not be mistaken for a damaged one and moved aside.
  EXPECT_TRUE(filesStartingWith(file.parent_path(), "progress.db.").empty());
  store.reset();
  EXPECT_EQ(flatten(open()->entries()),
            (std::vector<std::pair<std::string, StoredValue>>{{"MTRDay", 4}, {"PushF", 1}}));
}

TEST_F(SqliteStoreTest, AReadOnlyFileIsReadAndSavedToOnceItIsWritable) {
  // Root can write whatever the permission bits say, so the save expected to fail would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  {
    auto store = open();
    store->setInt("MTRDay", 4);
    ASSERT_TRUE(store->save());
  }
  // Replaces all the permission bits, leaving only reading by the owner.
  fs::permissions(file, fs::perms::owner_read);
  CollectingLog notices;
  // With a separate log for notices, the warning that progress cannot be saved goes there, and two
  // failed saves must give it once.
  auto store = SqliteStore::open(file, log, &notices);
  EXPECT_EQ(store->getInt("MTRDay", 1), 4);
  store->setInt("PushF", 1);
  EXPECT_FALSE(store->save());
  EXPECT_FALSE(store->save());
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_THAT(notices.lines[0], testing::HasSubstr("progress cannot be saved (the file is read-only)"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // The same open store must notice that the file can be written again, without being reopened.
  EXPECT_TRUE(store->save());
  store.reset();
  EXPECT_EQ(open()->getInt("PushF", 0), 1);
}

TEST_F(SqliteStoreTest, AnUncreatableLocationReadsDefaultsAndSaysOnceItCannotSave) {
  // A regular file stands where the parent directory should be, so creating the directory fails
  // even for root and this test needs no skip.
  const fs::path blocker = dir.path() / "blocker";
  writeFile(blocker, "a file where a directory should be");
  CollectingLog notices;
  auto store = SqliteStore::open(blocker / "progress.db", log, &notices);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("MTRDay", 1), 1);
  store->setInt("MTRDay", 2);
  EXPECT_FALSE(store->save());
  EXPECT_FALSE(store->save());
  // The value is kept in memory for as long as the store lives, though it has no file to go to.
  EXPECT_EQ(store->getInt("MTRDay", 1), 2);
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_TRUE(notices.lines[0].starts_with("progress store " + (blocker / "progress.db").string() +
                                           ": progress cannot be saved (cannot create " + blocker.string()))
      << notices.lines[0];
  EXPECT_EQ(readFile(blocker), "a file where a directory should be");
}

}  // namespace
}  // namespace platform
