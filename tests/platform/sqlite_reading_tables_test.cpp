// The reading tables of the progress file when the file is not as the game left it: locked by another
// connection, holding tables of another layout, rows that are not ours, far more rows than the book,
// or made at the same moment by a second copy of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite_checks.h"
#include "platform/sqlite_store.h"
#include "support/allocation_count.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {
constexpr bool kCounting = testing_support::kCountingAllocations;
long allocationsSoFar() {
  return testing_support::allocationsSoFar();
}
}  // namespace

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class CollectingLog final : public Log {
 public:
  std::vector<std::string> lines;

 private:
  // Copies the text, since a string_view does not own what it points at.
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
};

// Another connection to the file, as another program or another copy of the game has it.
class Connection {
 public:
  explicit Connection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs every statement in the string. A failure is recorded with SQLite's own message but does
  // not stop the test.
  void exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
  }
  // The name is joined into the SQL because SQLite cannot bind a table name. A missing table fails
  // the prepare, so a count of 0 with no failure also shows that the table exists.
  long long count(const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_step(statement);
    const long long n = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return n;
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

const ResumeValues kPlace = {{"Main.I", "41"}, {"Main.RootInt", "1"}, {"music", "BGM03"}};

class ReadingTablesFile : public testing::Test {
 protected:
  testing_support::TempDir dir;
  CollectingLog log;
  fs::path file = dir.path() / "progress.db";

  // Leaves a file with page {1, 40} read and kPlace saved. The store goes out of scope at the end,
  // before a test opens the file again.
  void keepAPlace() {
    auto store = SqliteStore::open(file, log);
    store->markRead({1, 40});
    store->setResumePoint(kPlace);
    ASSERT_TRUE(store->flush());
  }
};

// BEGIN EXCLUSIVE takes the lock at once instead of at the first write. The same store is asked
// before and after the COMMIT, so an empty answer given under the lock must not be remembered as
// final.
TEST_F(ReadingTablesFile, AFileLockedAtStartIsReadOnceTheLockIsGone) {
  keepAPlace();
  Connection other(file);
  other.exec("BEGIN EXCLUSIVE");
  auto store = SqliteStore::open(file, log);
  // Asked while the lock holds: nothing yet, and no waiting for it.
  EXPECT_FALSE(store->resumePoint());
  EXPECT_FALSE(store->isRead({1, 40}));
  other.exec("COMMIT");
  EXPECT_EQ(store->resumePoint(), kPlace);
  EXPECT_TRUE(store->isRead({1, 40}));
}

// The file still holds kPlace when the lock goes, so the late read must not bring it back over the
// clearing. The second open checks that flush also removed it from the file.
TEST_F(ReadingTablesFile, APlaceSetWhileTheFileWasLockedStandsOverTheOneReadLater) {
  keepAPlace();
  Connection other(file);
  other.exec("BEGIN EXCLUSIVE");
  auto store = SqliteStore::open(file, log);
  store->clearResumePoint();  // the day left before the file could be read
  other.exec("COMMIT");
  EXPECT_FALSE(store->resumePoint());
  ASSERT_TRUE(store->flush());
  EXPECT_FALSE(SqliteStore::open(file, log)->resumePoint());
}

struct ForeignTable {
  const char* name;
  const char* table;
  const char* create;
  const char* row;
};

// ReadingTablesFile is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReadingTableOfAnotherLayout : public ReadingTablesFile,
                                    public testing::WithParamInterface<ForeignTable> {
 protected:
  // The kv table has the layout the store expects, which leaves the parameter's table as the only
  // odd one. The connection closes on return, before a test reads the file's bytes or opens the
  // store.
  void makeFile(bool withRow) {
    Connection other(file);
    other.exec(
        "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','bool')), "
        "value INTEGER NOT NULL); INSERT INTO kv VALUES('MTRDay', 'int', 2);");
    other.exec(GetParam().create);
    if (withRow) other.exec(GetParam().row);
  }
};

// Compares the whole file byte for byte, so a refusal that had first changed anything would show.
// ADD_FAILURE does not return, so the comparison runs even if the store opens.
TEST_P(ReadingTableOfAnotherLayout, HoldingRowsIsRefusedByNameAndLeftAsItIs) {
  makeFile(true);
  const std::string original = testing_support::readFile(file);
  try {
    SqliteStore::open(file, log);
    ADD_FAILURE() << "opened";
  } catch (const StoreRefused& e) {
    EXPECT_EQ(std::string(e.what()), "progress store " + file.string() +
                                         " is another program's database (its table " + GetParam().table +
                                         " has a layout that is not ours); it is left as it is");
  }
  EXPECT_EQ(testing_support::readFile(file), original);
}

// Without rows there is nothing to lose in replacing the table. MTRDay still reading 2 shows that
// the kv data came through, and the second open shows that the new tables hold what was written.
TEST_P(ReadingTableOfAnotherLayout, EmptyIsMadeOursAgain) {
  makeFile(false);
  {
    auto store = SqliteStore::open(file, log);
    EXPECT_EQ(store->getInt("MTRDay", 0), 2);
    store->markRead({1, 40});
    store->setResumePoint(kPlace);
    ASSERT_TRUE(store->flush());
  }
  auto store = SqliteStore::open(file, log);
  EXPECT_TRUE(store->isRead({1, 40}));
  EXPECT_EQ(store->resumePoint(), kPlace);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadingTableOfAnotherLayout,
    testing::Values(ForeignTable{"ReadPages", "read_pages", "CREATE TABLE read_pages(x)",
                                 "INSERT INTO read_pages VALUES(1)"},
                    ForeignTable{"Resume", "resume", "CREATE TABLE resume(a)",
                                 "INSERT INTO resume VALUES('b')"},
                    ForeignTable{"ReadPagesWithoutItsKey", "read_pages",
                                 "CREATE TABLE read_pages(sheet INTEGER NOT NULL, row INTEGER NOT NULL)",
                                 "INSERT INTO read_pages VALUES(1, 40)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingTablesFile, APlaceWithAValueThatIsNotTextIsForgottenWithALogLine) {
  keepAPlace();
  // x'30' is a blob, which SQLite keeps as a blob even in a text column, so the value's type is
  // wrong although its byte is the digit 0. The temporary connection closes at the end of this
  // statement.
  Connection(file).exec("UPDATE resume SET value = x'30' WHERE name = 'Main.I'");
  {
    auto store = SqliteStore::open(file, log);
    EXPECT_FALSE(store->resumePoint());
    EXPECT_THAT(log.lines, testing::Contains("progress store " + file.string() +
                                             ": the place to come back to is damaged (the value of "
                                             "'Main.I' is not text); forgotten"));
    ASSERT_TRUE(store->flush());
  }
  // One bad value costs the whole place: all three rows of kPlace are gone, not just Main.I.
  EXPECT_EQ(Connection(file).count("resume"), 0);
}

// Far more rows than any book has, outside it: only the pages asked about are ever read, and the rows
// stay in the file for a book that grows back.
TEST_F(ReadingTablesFile, RowsOutsideTheBookAreNeitherReadNorDeleted) {
  keepAPlace();
  constexpr int kOutside = 100000;
  // Counts i from 1000 up to 100999, which makes 100000 rows on sheet 1, well away from row 40.
  Connection(file).exec("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(1000 + kOutside - 1) + ") INSERT INTO read_pages SELECT 1, i FROM n");

  const long before = allocationsSoFar();
  {
    auto store = SqliteStore::open(file, log);
    EXPECT_EQ(store->resumePoint(), kPlace);
    for (int row = 0; row < 300; ++row) {
      EXPECT_EQ(store->isRead({1, row}), row == 40) << row;
    }
    store->markRead({1, 41});
    ASSERT_TRUE(store->flush());
  }
  const long made = allocationsSoFar() - before;
  if (kCounting) {
    // The limit is a tenth of the added rows, so even one allocation for each row would break it.
    EXPECT_LT(made, 10000) << "what the table holds was read into memory";
  }

  // The 100000 added rows, row 40 from keepAPlace and row 41 marked above: 100002.
  EXPECT_EQ(Connection(file).count("read_pages"), kOutside + 2);
  auto store = SqliteStore::open(file, log);
  EXPECT_TRUE(store->isRead({1, 1000 + kOutside - 1}));
  EXPECT_TRUE(store->isRead({1, 41}));
}

// Two first starts on one new file: the second copy makes the tables between the first one's look at
// the empty file and its making them.
TEST_F(ReadingTablesFile, ASecondCopyMakingTheTablesFirstIsNoFault) {
  Connection first(file);
  Connection second(file);
  // Passed through the authorizer's data pointer, because a C callback cannot capture. The done
  // flag lets the second copy create kv just once; another try would fail on the existing table.
  struct Race {
    Connection* second;
    bool done = false;
  } race{&second};
  // SQLite calls the authorizer while it compiles a statement, so the second copy acts before the
  // first one's BEGIN or CREATE TABLE has run and holds no lock against it yet.
  sqlite3_set_authorizer(
      first.get(),
      [](void* data, int action, const char*, const char*, const char*, const char*) {
        auto* race = static_cast<Race*>(data);
        if (!race->done && (action == SQLITE_CREATE_TABLE || action == SQLITE_TRANSACTION)) {
          race->done = true;
          race->second->exec(
              "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','bool')), "
              "value INTEGER NOT NULL)");
        }
        return SQLITE_OK;
      },
      &race);

  const auto read = sqlite::readStore(first.get(), true);
  // Without this the test could pass with no race having happened.
  ASSERT_TRUE(race.done);
  if (const auto* problem = std::get_if<sqlite::Problem>(&read)) {
    FAIL() << problem->reason;
  }
  // Taken off before race goes out of scope, since the connection was declared earlier and
  // outlives it.
  sqlite3_set_authorizer(first.get(), nullptr, nullptr);
  EXPECT_EQ(first.count("read_pages"), 0);
  EXPECT_EQ(first.count("resume"), 0);
}

}  // namespace
}  // namespace platform
