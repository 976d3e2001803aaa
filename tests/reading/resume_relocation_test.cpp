// つづきから after the authors have edited the book: the point keeps its row's fingerprint, and the row
// is found again — moved by rows added and removed around it, rewritten, or gone with a neighbour —
// on a copy of the bundled book edited as an author would (Index renumbered, the chapter starts kept).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "reading/reader.h"
#include "reading/resume_point.h"
#include "runner/script_runner.h"
#include "scenario/book_loader.h"
#include "scenario/row_finder.h"
#include "scenario/row_fingerprint.h"
#include "support/story_session.h"

namespace {

using scenario::Entity_Sheet;
using scenario::RowFound;

constexpr int kMTR = 1;
constexpr int kSaved = 80;

// The bundled book, with words on the blank rows of MTR's first day so that every page there is told
// apart by what it says.
Entity_Sheet bundled() {
  Entity_Sheet book = *scenario::loadBook(std::string(YAMI_CONTENT_DIR) + "/book1.json");
  auto& rows = book.sheets[kMTR].list;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].MainText.empty()) rows[i].MainText = "ページ" + std::to_string(i) + "の文";
  return book;
}

void renumber(Entity_Sheet& book) {
  auto& rows = book.sheets[kMTR].list;
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Index = static_cast<int>(i);
}

void insertRows(Entity_Sheet& book, int at, int count) {
  auto& rows = book.sheets[kMTR].list;
  for (int i = 0; i < count; ++i) {
    scenario::Param added;
    added.MainText = "書き足した文" + std::to_string(i);
    rows.insert(rows.begin() + at, added);
  }
  renumber(book);
}

void deleteRows(Entity_Sheet& book, int at, int count) {
  auto& rows = book.sheets[kMTR].list;
  rows.erase(rows.begin() + at, rows.begin() + at + count);
  renumber(book);
}

// Three rows added above the saved row and three removed below it, all within its chapter: the saved
// row is now row 83, and the second day still starts at row 109.
void shiftSavedRow(Entity_Sheet& book) {
  insertRows(book, 60, 3);
  deleteRows(book, 95, 3);
}

platform::ResumeValues pointAt(const Entity_Sheet& book, int row, bool withFingerprint = true) {
  platform::ResumeValues values = {
      {"Main.RootInt", std::to_string(kMTR)},
      {"Main.I", std::to_string(row)},
      {"Title.MTRInt", "1"},
      {"Title.MHMInt", "0"},
      {"Title.MEKInt", "0"},
      {"Title.AYMInt", "0"},
      {"Title.NNNInt", "0"},
      {"Title.TEAInt", "0"},
      {"Title.YKMInt", "0"},
      {"Title.GRDInt", "0"},
      {"Title.ProBool", "false"},
  };
  if (withFingerprint)
    values.emplace_back(reading::kRowFingerprint,
                        scenario::fingerprintText(scenario::fingerprintOf(book, kMTR, row)));
  return values;
}

struct EditCase {
  const char* name;
  int saved;
  std::function<void(Entity_Sheet&)> edit;
  int opensAt;
  RowFound how;
  bool noticed;
};

class EditedBook : public testing::TestWithParam<EditCase> {};

TEST_P(EditedBook, TheResumePointFindsItsRow) {
  const EditCase& c = GetParam();
  const Entity_Sheet before = bundled();
  Entity_Sheet after = before;
  c.edit(after);

  auto read = reading::readResumePoint(pointAt(before, c.saved), after);
  ASSERT_TRUE(std::holds_alternative<reading::ResumePlace>(read)) << std::get<std::string>(read);
  const auto& place = std::get<reading::ResumePlace>(read);
  EXPECT_EQ(place.route, kMTR);
  EXPECT_EQ(place.row, c.opensAt);
  EXPECT_EQ(place.how, c.how) << scenario::howName(place.how);
  if (c.noticed) {
    EXPECT_TRUE(place.notice.starts_with(scenario::kStoryUpdated)) << place.notice;
  } else {
    EXPECT_EQ(place.notice, "");
  }
  if (c.how == RowFound::Moved || c.how == RowFound::Same) {
    EXPECT_EQ(after.sheets[kMTR].list[place.row].MainText, before.sheets[kMTR].list[c.saved].MainText);
  }

  // The saves code asks the same of a slot's values.
  const auto found = reading::relocateResumeRow(pointAt(before, c.saved), after);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->row, c.opensAt);
}

const EditCase kEdits[] = {
    {"Unchanged", kSaved, [](Entity_Sheet&) {}, kSaved, RowFound::Same, false},
    {"RowsAddedAboveAndRemovedBelow", kSaved, shiftSavedRow, 83, RowFound::Moved, false},
    {"ItsTextEdited", kSaved,
     [](Entity_Sheet& b) {
       shiftSavedRow(b);
       b.sheets[kMTR].list[83].MainText = "直した文";
     },
     83, RowFound::Edited, true},
    {"DeletedWithTheRowAfter", kSaved,
     [](Entity_Sheet& b) {
       shiftSavedRow(b);
       deleteRows(b, 83, 2);
       insertRows(b, 100, 2);  // the chapter starts stay
     },
     82, RowFound::Fallback, true},
    {"DeletedWithTheRowBefore", kSaved,
     [](Entity_Sheet& b) {
       shiftSavedRow(b);
       deleteRows(b, 82, 2);
       insertRows(b, 100, 2);
     },
     81, RowFound::Fallback, true},
    // Nothing earlier in its chapter is left to fall back on: it stays in its own chapter.
    {"AChapterFirstRowDeletedWithTheRowAfter", 109,
     [](Entity_Sheet& b) {
       deleteRows(b, 109, 2);
       insertRows(b, 112, 2);
     },
     109, RowFound::Fallback, true},
};

INSTANTIATE_TEST_SUITE_P(ResumeRelocation, EditedBook, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ResumeRelocation, APointWithoutAFingerprintOpensAtItsRowAsBefore) {
  const Entity_Sheet before = bundled();
  Entity_Sheet after = before;
  shiftSavedRow(after);
  auto read = reading::readResumePoint(pointAt(before, kSaved, false), after);
  ASSERT_TRUE(std::holds_alternative<reading::ResumePlace>(read));
  EXPECT_EQ(std::get<reading::ResumePlace>(read).row, kSaved);
  EXPECT_EQ(std::get<reading::ResumePlace>(read).notice, "");
  EXPECT_FALSE(reading::relocateResumeRow(pointAt(before, kSaved, false), after));
}

TEST(ResumeRelocation, AFingerprintThatIsNotOneIsNoPlace) {
  const Entity_Sheet book = bundled();
  for (const std::string& bad : {std::string("1:1:80:zz"), std::string("garbage"),
                                 scenario::fingerprintText(scenario::fingerprintOf(book, kMTR, 81))}) {
    platform::ResumeValues values = pointAt(book, kSaved, false);
    values.emplace_back(reading::kRowFingerprint, bad);
    auto read = reading::readResumePoint(values, book);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << bad;
    EXPECT_EQ(std::get<std::string>(read), "row.fingerprint \"" + bad + "\" does not parse");
  }
}

TEST(RowFingerprint, IsTheSameOnEveryRunAndReadsBackAsWritten) {
  // FNV-1a 64 of "a", as published: a hash that moved would lose every kept place.
  EXPECT_EQ(scenario::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  const Entity_Sheet book = bundled();
  const auto fingerprint = scenario::fingerprintOf(book, kMTR, kSaved);
  EXPECT_EQ(scenario::parseFingerprint(scenario::fingerprintText(fingerprint)), fingerprint);
}

// The whole road: a day left on a page, the book updated, つづきから on the next start.
testing_support::FixtureBook pagesWithRowsAddedAt(int at, int added) {
  testing_support::FixtureBook pages;
  for (int i = 30; i < 60; ++i) {
    const int row = i < at ? i : i + added;
    pages.row(kMTR, row, {{"MainText", "ページ" + std::to_string(i) + "の文"}});
  }
  for (int i = 0; i < added; ++i) pages.row(kMTR, at + i, {{"MainText", "書き足した文" + std::to_string(i)}});
  return pages;
}

nlohmann::json runLines(testing_support::StorySession& story, const std::string& script) {
  std::ostringstream out;
  testing_support::runScript(story.session(), script, out);
  std::string last;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) last = line;
  return nlohmann::json::parse(last);
}

TEST(ResumeRelocation, ContinueOpensTheSamePageAfterRowsAreAddedAboveIt) {
  testing_support::StorySession day(pagesWithRowsAddedAt(35, 0), "Title");
  day.frames(2);
  runLines(day, "set Main.RootInt 1\nset Main.I 44\ncall BTN.GoMain\nframes 5\ndump");
  const auto kept = day.session().program().readingStore().resumePoint();
  ASSERT_TRUE(kept);

  testing_support::StorySession next(pagesWithRowsAddedAt(35, 3), "Title");
  next.session().program().readingStore().setResumePoint(*kept);
  next.frames(2);
  ASSERT_TRUE(next.on(std::string(reading::Reader::kContinueButton)));
  next.press("Reading.Tsuzuki");
  const auto back = runLines(next, "frames 30\ndump");
  EXPECT_EQ(back["state"]["Main.I"], 47);
  EXPECT_EQ(back["texts"]["MainTextObj"], "ページ44の文") << back["texts"].dump();
}

}  // namespace
