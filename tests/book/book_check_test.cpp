// The checker on small books written here: a clean one, and one fault at a time.
#include "book/book_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/minimal_book.h"

namespace {

using book_testing::minimalBook;
using testing::HasSubstr;

// Keeps the report's order and drops warnings. A test that matches the result with ElementsAre
// therefore demands exactly those errors in that order, while a warning beside them does not fail
// it.
std::vector<std::string> errorTexts(const book::CheckReport& report) {
  std::vector<std::string> texts;
  for (const book::Problem& p : report.problems)
    if (p.severity == book::Severity::Error) texts.push_back(p.text());
  return texts;
}

TEST(BookCheck, TheMinimalBookHasNoProblems) {
  const book::CheckReport report = book::checkBook(minimalBook());
  EXPECT_THAT(errorTexts(report), testing::IsEmpty());
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.sheets, 9);
  // Seven chapters of five heroines, the prologue once for each, and the three other routes.
  EXPECT_EQ(report.chapterStarts, 35 + 5 + 3);
  // The 43 is the sum above, 35 + 5 + 3, and each start gives one path. EndsWith leaves the
  // beginning of the summary free to change.
  EXPECT_THAT(report.summary(), testing::EndsWith("43 chapter starts, 43 paths: no problems"));
}

TEST(BookCheck, AnUnknownPictureNamesTheNearestKnownOne) {
  auto book = minimalBook();
  // The place in a message is the sheet's number and name, then the index into its list, counted
  // from 0, then the column. ElementsAre with one text also proves that the wrong name causes no
  // second error.
  book.sheets[1].list[0].Haikei1 = "bg1";
  EXPECT_THAT(errorTexts(book::checkBook(book)),
              testing::ElementsAre(R"(1 (MTR):0: Haikei1: unknown picture "bg1" (did you mean "bg01"?))"));
}

TEST(BookCheck, ACharacterCodeCountsOnlyWhereTheRouteCanShowIt) {
  auto book = minimalBook();
  // The same code goes into the same column of two sheets. Only the row in sheet 1 may be told; an
  // error for sheet 4 would make the list two long and fail the test.
  book.sheets[1].list[0].Kyara1 = 47;
  book.sheets[4].list[0].Kyara1 = 47;  // AyumeMe22 with Ayume17
  EXPECT_THAT(errorTexts(book::checkBook(book)),
              testing::ElementsAre("1 (MTR):0: Kyara1: MTR cannot show character code 47 from Kyara1"));
}

TEST(BookCheck, AChoiceThatJumpsPastTheEndOfItsSheetIsToldAtItsRow) {
  auto book = minimalBook();
  auto& mtr = book.sheets[1].list;
  mtr[500] = {};  // chapter 6 reads on to the choice
  // MainText decides how far the first option moves, here 73 rows: 560 + 73 = 633, while the last
  // row of a 626-row sheet is 625. The error names Sentaku1, the option that moves, although the
  // distance comes from MainText.
  mtr[560].MainText = "まつり重要選択肢";
  mtr[560].Else = "SentakuMTR";
  EXPECT_THAT(
      errorTexts(book::checkBook(book)),
      testing::ElementsAre("1 (MTR):560: Sentaku1: the first option moves 73 rows, because MainText is "
                           "「まつり重要選択肢」, to row 633, past the end of the sheet (626 rows)"));
}

TEST(BookCheck, ALoopWithoutAWayOutIsToldWhereItCloses) {
  auto book = minimalBook();
  // An ending movie in the first chapter plays the opening, which starts the route again.
  book.sheets[1].list[1] = {};
  // The path runs from row 0 to row 1, and the movie sends it back to row 0, so it never leaves
  // the route. The error is placed at row 1, where the circle closes, and not at the start.
  book.sheets[1].list[1].ManageScene = "ED";
  const auto errors = errorTexts(book::checkBook(book));
  // This must be an ASSERT: the lines below read errors[0], which does not exist if nothing was
  // told.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("1 (MTR):1: ManageScene: the path loops without ever leaving the route"));
  EXPECT_THAT(errors[0],
              HasSubstr("the opening movie goes back 1 row, since an opening movie starts the route "
                        "again at row 0, to row 0"));
  EXPECT_THAT(errors[0], HasSubstr("from the chapter 1 start of MTR (row 0)"));
}

TEST(BookCheck, APathThatRunsPastTheEndOfItsSheetIsTold) {
  auto book = minimalBook();
  // Sheet 6 has two rows, 0 and 1. An ordinary page in the last one lets a tap move on to row 2,
  // which is past the end.
  book.sheets[6].list[1] = book_testing::page("続く…");
  EXPECT_THAT(
      errorTexts(book::checkBook(book)),
      testing::ElementsAre("6 (TEA):1: the path runs past the end of the sheet (2 rows): a tap moves 1 row, "
                           "to row 2 (on the path from the start of TEA (row 0))"));
}

// One fault each, told at its place.
struct Fault {
  int sheet;
  int row;
  // A pointer to member lets one test body set any text column. Columns that hold numbers, such as
  // Kyara1 or BGM, do not fit this type and need a test of their own.
  std::string scenario::Param::*field;
  std::string value;
  // Only a part of the message, so a case can leave out the place or the wording it does not care
  // about.
  std::string expected;
};

class BookCheckFault : public testing::TestWithParam<Fault> {};

TEST_P(BookCheckFault, IsToldAtItsPlace) {
  const Fault& fault = GetParam();
  auto book = minimalBook();
  // One cell is overwritten in a fresh minimal book, which has no errors of its own, so what is
  // told comes from this value. Contains asks for one matching error and lets a fault bring others
  // with it.
  book.sheets[fault.sheet].list[fault.row].*fault.field = fault.value;
  EXPECT_THAT(errorTexts(book::checkBook(book)), testing::Contains(HasSubstr(fault.expected)));
}

// GoogleTest needs a different name for each case of a suite, so two faults at the same sheet and
// row would clash. Such a pair needs another row or a longer name.
std::string faultName(const testing::TestParamInfo<Fault>& info) {
  return "Sheet" + std::to_string(info.param.sheet) + "Row" + std::to_string(info.param.row);
}

// The two ending-line cases differ in kind. In sheet 2 the line is spelt rightly but belongs to
// MTR; in sheet 1 the route is right, but the text lacks its comma and full stop, so the nearest
// known line is offered.
INSTANTIATE_TEST_SUITE_P(Cases, BookCheckFault,
                         testing::Values(
                             // The flower branch of NNN loses its hand-over and runs off the prologue.
                             Fault{0, 23, &scenario::Param::Else, "",
                                   "0 (prologue):23: the path runs past the end of the sheet"},
                             Fault{3, 0, &scenario::Param::ManageScene, "Jump11",
                                   R"(unknown command "Jump11" (did you mean "Jump10"?))"},
                             Fault{2, 0, &scenario::Param::Else, "花火の音が、遠くで鳴りやんだ。",
                                   "2 (MHM):0: Else: this is an ending line of MTR; it shows nothing in MHM"},
                             Fault{1, 0, &scenario::Param::Else, "花火の音が遠くで鳴りやんだ",
                                   R"(did you mean "花火の音が、遠くで鳴りやんだ。"?)"},
                             Fault{7, 0, &scenario::Param::ManageScene, "ED",
                                   "7 (YKM):0: ManageScene: the movie scene has no movie for YKM"},
                             Fault{0, 0, &scenario::Param::KFade1, "S",
                                   R"(the character cue "S" works in MTR but does nothing in the prologue)"}),
                         faultName);

// What a spreadsheet does to a book whose Index column counts its rows, one change at a time: each is
// told once, at its place, and nothing else is.
scenario::Entity_Sheet countedBook() {
  auto book = minimalBook();
  // Index equals the row's place in the list, counted from 0. The spreadsheet row in the messages
  // is two more, one for the header and one for counting from 1: list row 301 is spreadsheet row
  // 303.
  for (auto& sheet : book.sheets)
    for (std::size_t row = 0; row < sheet.list.size(); ++row) sheet.list[row].Index = static_cast<int>(row);
  return book;
}

struct SpreadsheetChange {
  const char* what;
  // A plain function pointer, so the lambdas below must capture nothing; their auto& parameter
  // becomes the sheet type on conversion.
  void (*change)(scenario::Entity_Sheet&);
  // Only problems of this severity are compared. An edit that brings both a warning and an error
  // needs two cases, as the blank row has below.
  book::Severity severity;
  std::vector<std::string> told;  // every problem of that severity
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpreadsheetChange. Without it a failing case would be shown as raw bytes.
void PrintTo(const SpreadsheetChange& c, std::ostream* out) {
  *out << c.what;
}

class BookCheckSpreadsheetChange : public testing::TestWithParam<SpreadsheetChange> {};

TEST_P(BookCheckSpreadsheetChange, IsToldAtItsPlace) {
  auto book = countedBook();
  GetParam().change(book);
  std::vector<std::string> told;
  for (const book::Problem& p : book::checkBook(book).problems)
    if (p.severity == GetParam().severity) told.push_back(p.text());
  // The whole list is compared, order included: an extra problem of the severity fails the case,
  // and an empty list demands that there is none.
  EXPECT_EQ(told, GetParam().told);
}

using book::Severity;
using List = std::vector<scenario::Param>;

// The name in each case becomes the test's name, so it must be unique and hold only letters and
// digits. Places inside a cell are counted in letters, not bytes: in the carriage return case two
// kana, six bytes in UTF-8, come before it, and it is told at letter 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookCheckSpreadsheetChange,
    testing::Values(
        SpreadsheetChange{"Nothing", [](auto&) {}, Severity::Warning, {}},
        SpreadsheetChange{
            "DeletedRow",
            [](auto& b) {
              List& l = b.sheets[1].list;
              // The sheet shrinks from 626 rows to 625, so row 625, where the extra chapter
              // starts, is gone: that is the first error. The second is the gap, since Index 261
              // now stands in spreadsheet row 263 and Index 263 in row 264.
              l.erase(l.begin() + 262);
            },
            Severity::Error,
            {"1 (MTR): the sheet has 625 rows, but the extra chapter starts at row 625, so it "
             "needs at least 626",
             "1 (MTR):262: Index: Index 262 is missing between spreadsheet rows 263 and 264: a "
             "deleted row moves every page below up one row. Put the rows back as they were, or "
             "number the Index column anew where the move is meant"}},
        SpreadsheetChange{"CopiedRow",
                          [](auto& b) {
                            List& l = b.sheets[2].list;
                            // The copy keeps Index 300, so the count runs 300, 300, 301 and the
                            // second of the pair is told. Passing an element of the vector to its
                            // own insert is allowed: the standard library must cope with the
                            // aliasing.
                            l.insert(l.begin() + 301, l[300]);
                          },
                          Severity::Error,
                          {"2 (MHM):301: Index: spreadsheet row 303 is not counted between Index 300 and 301 "
                           "(spreadsheet rows 302 and 304): an inserted row moves every page below down one "
                           "row. Put the rows back as they were, or number the Index column anew where the "
                           "move is meant"}},
        // A blank row is told as one, and as the inserted row it is.
        SpreadsheetChange{"BlankRow",
                          [](auto& b) {
                            List& l = b.sheets[3].list;
                            // The new row lands at list row 100, which is spreadsheet row 102,
                            // between Index 99 and the old Index 100.
                            l.insert(l.begin() + 100, scenario::Param{});
                          },
                          Severity::Warning,
                          {"3 (MEK):100: warning: a blank row: every cell is empty, yet it is a page of its "
                           "own. A row the spreadsheet left empty? Delete it, or give it its Index to keep "
                           "it"}},
        SpreadsheetChange{"BlankRowMovesTheRowsBelow",
                          [](auto& b) {
                            List& l = b.sheets[3].list;
                            // The same edit as the case above, this time compared by its errors:
                            // one blank row gives one warning about itself and one error about the
                            // rows it moved.
                            l.insert(l.begin() + 100, scenario::Param{});
                          },
                          Severity::Error,
                          {"3 (MEK):100: Index: spreadsheet row 102 is not counted between Index 99 and 100 "
                           "(spreadsheet rows 101 and 103): an inserted row moves every page below down one "
                           "row. Put the rows back as they were, or number the Index column anew where the "
                           "move is meant"}},
        SpreadsheetChange{"CopiedRowWithoutIndex",
                          [](auto& b) {
                            List& l = b.sheets[2].list;
                            // With every Index at 0 the sheet does not count its rows, so there is
                            // nothing to tell a copied row by, and no error is expected. The row
                            // is the same one as in CopiedRow, where it is told.
                            for (auto& p : l) p.Index = 0;
                            l.insert(l.begin() + 301, l[300]);
                          },
                          Severity::Error,
                          {}},
        SpreadsheetChange{"CountedFromOne",
                          [](auto& b) {
                            // The Index values run from 1 instead of 0 but still rise by one from
                            // row to row, and no warning is expected for the different start.
                            for (auto& p : b.sheets[4].list) p.Index += 1;
                          },
                          Severity::Warning,
                          {}},
        SpreadsheetChange{
            "ErrorValue",
            [](auto& b) { b.sheets[1].list[3].MainText = "#REF!"; },
            Severity::Warning,
            {"1 (MTR):3: warning: MainText: the cell holds the spreadsheet error #REF!: a formula "
             "failed; replace the formulas by values"}},
        SpreadsheetChange{
            "CalcErrorValue",
            [](auto& b) { b.sheets[5].list[8].Sentaku2 = "Err:502"; },
            Severity::Warning,
            {"5 (NNN):8: warning: Sentaku2: the cell holds the spreadsheet error Err:502: a formula "
             "failed; replace the formulas by values"}},
        SpreadsheetChange{"LostJapanese",
                          [](auto& b) { b.sheets[0].list[2].MainText = "??? ?????"; },
                          Severity::Warning,
                          {"0 (prologue):2: warning: MainText: \"??? ?????\" is question marks only: "
                           "Japanese lost to a code page without it? Saving the CSV again cannot bring it "
                           "back: export the sheet from its workbook (.ods, .xlsx) as CSV UTF-8"}},
        SpreadsheetChange{"CarriageReturn",
                          [](auto& b) { b.sheets[6].list[0].MainText = "おま\r\nけ"; },
                          Severity::Error,
                          {"6 (TEA):0: MainText: holds a carriage return at letter 3: the page draws it as "
                           "a box. A line break in a cell is a line feed alone; importing the sheet again "
                           "makes it one"}},
        SpreadsheetChange{"Escape",
                          [](auto& b) { b.sheets[7].list[0].MainText = "\x1b[0m"; },
                          Severity::Error,
                          {"7 (YKM):0: MainText: holds the control character \\x1b at letter 1: the page "
                           "draws it as a box"}},
        SpreadsheetChange{"NextLine",
                          [](auto& b) { b.sheets[8].list[0].MainText = "おま\u0085け"; },
                          Severity::Error,
                          {"8 (GRD):0: MainText: holds the control character \\u0085 at letter 3: the page "
                           "draws it as a box"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
