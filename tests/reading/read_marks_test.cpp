// The pages read follow their rows when the book is edited: a row moved by rows added above it is
// still read, the row now standing where it stood is not, and a rewritten row counts as unread. Marks
// kept before there were page marks stay by position.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "runner/script_runner.h"
#include "scenario/book_loader.h"
#include "scenario/row_fingerprint.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using scenario::Entity_Sheet;

constexpr int kMTR = 1;

class QuietLog final : public platform::Log {
 private:
  void writeLine(std::string_view) override {}
};

// The bundled book, its blank rows given words so that each page says something of its own.
Entity_Sheet bundled() {
  Entity_Sheet book = *scenario::loadBook(std::string(YAMI_CONTENT_DIR) + "/book1.json");
  auto& rows = book.sheets[kMTR].list;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].MainText.empty()) rows[i].MainText = "ページ" + std::to_string(i) + "の文";
  return book;
}

Entity_Sheet withRowInsertedAt(Entity_Sheet book, int at) {
  auto& rows = book.sheets[kMTR].list;
  scenario::Param added;
  added.MainText = "書き足した文";
  rows.insert(rows.begin() + at, added);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Index = static_cast<int>(i);
  return book;
}

platform::PageRef page(const Entity_Sheet& book, int row) {
  return {kMTR, row, scenario::pageMark(book, kMTR, row)};
}

// The store the marks are written to, and the one they are read back from (the same, or the file
// opened again by the next start).
struct StoreCase {
  const char* name;
  std::function<void(const std::function<void(platform::ReadingStore&)>&,
                     const std::function<void(platform::ReadingStore&)>&)>
      writeThenRead;
};

class ReadMarks : public testing::TestWithParam<StoreCase> {};

TEST_P(ReadMarks, FollowTheirRowsAfterARowIsInsertedAbove) {
  const Entity_Sheet before = bundled();
  const Entity_Sheet after = withRowInsertedAt(before, 10);
  Entity_Sheet rewritten = after;
  rewritten.sheets[kMTR].list[43].MainText = "書き直した文";
  GetParam().writeThenRead(
      [&](platform::ReadingStore& store) {
        for (int row = 40; row <= 45; ++row) store.markRead(page(before, row));
      },
      [&](platform::ReadingStore& store) {
        for (int row = 40; row <= 45; ++row) EXPECT_TRUE(store.isRead(page(after, row + 1))) << row;
        // Now at row 40, the row that stood above them was never read; nor the rows below them.
        EXPECT_FALSE(store.isRead(page(after, 40)));
        EXPECT_FALSE(store.isRead(page(after, 47)));
        EXPECT_FALSE(store.isRead(page(rewritten, 43)));
        EXPECT_TRUE(store.isRead(page(rewritten, 41)));
      });
}

const StoreCase kStores[] = {
    {"InMemory",
     [](const auto& write, const auto& read) {
       platform::MemoryStore store;
       write(store);
       read(store);
     }},
    {"FileNotYetFlushed",
     [](const auto& write, const auto& read) {
       testing_support::TempDir dir;
       QuietLog log;
       auto store = platform::SqliteStore::open(dir.path() / "progress.db", log);
       write(*store);
       read(*store);
     }},
    {"FileOpenedAgain",
     [](const auto& write, const auto& read) {
       testing_support::TempDir dir;
       QuietLog log;
       {
         auto store = platform::SqliteStore::open(dir.path() / "progress.db", log);
         write(*store);
         ASSERT_TRUE(store->flush());
       }
       auto store = platform::SqliteStore::open(dir.path() / "progress.db", log);
       read(*store);
     }},
};

INSTANTIATE_TEST_SUITE_P(ReadMarks, ReadMarks, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ReadMarks, AFileKeptBeforePageMarksOpensWithItsMarksByPositionAndTakesNewOnes) {
  testing_support::TempDir dir;
  QuietLog log;
  const auto file = dir.path() / "progress.db";
  {
    auto store = platform::SqliteStore::open(file, log);
    store->markRead({kMTR, 40});
    ASSERT_TRUE(store->flush());
  }
  {
    // As the game left it before: no table of page marks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE read_marks", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const Entity_Sheet book = bundled();
  {
    auto store = platform::SqliteStore::open(file, log);
    EXPECT_TRUE(store->isRead(page(book, 40)));
    EXPECT_FALSE(store->isRead(page(book, 41)));
    store->markRead(page(book, 41));
    ASSERT_TRUE(store->flush());
  }
  auto store = platform::SqliteStore::open(file, log);
  EXPECT_TRUE(store->isRead(page(book, 40)));
  EXPECT_TRUE(store->isRead(page(book, 41)));
}

// Skip goes over the pages read before the update, now one row lower, and stops at the first one not read.
TEST(ReadMarks, SkipGoesOverTheRowsReadBeforeARowWasInsertedAbove) {
  // Rows 39 to 49 of MTR as the player read them, and the same rows one lower after the update.
  Entity_Sheet before;
  before.sheets.resize(2);
  before.sheets[kMTR].list.resize(60);
  testing_support::FixtureBook after;
  after.row(kMTR, 10, {{"MainText", "書き足した文"}});
  for (int i = 39; i < 50; ++i) {
    before.sheets[kMTR].list[static_cast<std::size_t>(i)].MainText = "ページ" + std::to_string(i) + "の文";
    after.row(kMTR, i + 1, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
  }

  testing_support::StorySession story(after, "MainMTR");
  platform::ReadingStore& store = story.session().program().readingStore();
  for (int row = 39; row <= 45; ++row) store.markRead(page(before, row));
  story.state().Title.MTRInt = 1;
  story.state().Main.I = 40;
  story.frames(1);
  std::ostringstream out;
  runner::ScriptRunner(story.session(), 1.0 / 60.0, out).execute("hold ctrl");
  std::vector<int> rows;
  for (int frame = 0; frame < 240; ++frame) {
    story.frames(1);
    if (rows.empty() ? story.state().Main.I != 40 : story.state().Main.I != rows.back())
      rows.push_back(story.state().Main.I);
  }
  EXPECT_EQ(rows, (std::vector<int>{41, 42, 43, 44, 45, 46, 47}));
  EXPECT_EQ(story.text("MainTextObj"), "ページ46の文");
}

}  // namespace
