// Opening the game on any page of the bundled book, as --route with --row or --chapter does.
#include "game/page_start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "runner/headless_session.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "support/param_names.h"
#include "support/run_command.h"

namespace {

using testing::HasSubstr;

// Opens pages of the bundled content and checks where the game lands: scene, sheet, row, chapter
// value and prologue flag. Requests go in at three levels: a PageStart handed straight to
// openPage, option texts handed to pageStartProblem, and whole command lines given to the runner
// program. An opened page is read back from the session's state or from the program's JSON dump, a
// refused one from part of its message. Inside the process a refusal is a BadPageStart; from the
// program it is exit status 2 with text on the error output. The expected rows and chapters are
// those of the bundled book, so moving its rows can change them.
game::ProgramOptions bundled() {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  return options;
}

// Row and chapter are passed on as given, even both or neither, so the refusal cases can build
// requests through the same helper as the good ones.
game::PageStart pageStart(std::string route, std::optional<int> row, std::optional<int> chapter,
                          std::string heroine = "") {
  game::PageStart start;
  start.route = std::move(route);
  start.row = row;
  start.chapter = chapter;
  start.heroine = std::move(heroine);
  return start;
}

// One request and the state it must lead to. Exactly one of row and chapter is set: caseName reads
// the chapter whenever the row is missing.
struct PageCase {
  std::string route;
  std::optional<int> row;
  std::optional<int> chapter;
  std::string scene;
  int rootInt;
  int i;
  int chapterValue;  // of the route (for the prologue: of the heroine it is read for)
  bool proBool;
  std::string heroine = "";
};

// The test's name holds the route and the row or chapter but not the heroine, and the names in a
// suite must differ. Two prologue cases on the same row for different heroines would therefore
// clash.
std::string caseName(const testing::TestParamInfo<PageCase>& info) {
  const PageCase& c = info.param;
  return testing_support::paramName(
      c.route + (c.row ? " row " + std::to_string(*c.row) : " chapter " + std::to_string(*c.chapter)));
}

// Each case gets a session of its own, since GoogleTest builds the fixture anew for every test; no
// page opened by one case is the starting point of another.
class OpenPage : public testing::TestWithParam<PageCase> {
 protected:
  runner::HeadlessSession session{bundled()};
};

// Route names are taken in any case.
int chapterValue(const state::TitleStatics& title, std::string code) {
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Each route holds a pointer to its own member of the title state, so one loop serves them all.
  // With "mtr" the code becomes "MTR" and the value comes from that route's member; routes with a
  // null pointer are passed over.
  for (const scenario::Route& route : scenario::kRoutes)
    if (route.chapter != nullptr && route.code == code) return title.*(route.chapter);
  // None of the cases expects 0, so a code that finds no chapter value makes its test fail rather
  // than pass by chance.
  return 0;
}

// The page is opened and two frames are run before anything is compared. For the prologue the
// chapter value is looked up under the heroine, because the route text names no one whose day
// could be read.
TEST_P(OpenPage, ShowsThePageWithTheStateAReaderHasThere) {
  const PageCase& c = GetParam();
  game::openPage(session.program(), pageStart(c.route, c.row, c.chapter, c.heroine));
  session.frames(2);

  EXPECT_EQ(session.engine().sceneName(), c.scene);
  EXPECT_EQ(session.state().Main.RootInt, c.rootInt);
  EXPECT_EQ(session.state().Main.I, c.i);
  EXPECT_EQ(chapterValue(session.state().Title, c.heroine.empty() ? c.route : c.heroine), c.chapterValue);
  EXPECT_EQ(session.state().Title.ProBool, c.proBool);
  EXPECT_TRUE(scenario::rowExists(session.state().Main));
}

// The row cases also pin down which chapter a row belongs to: MTR row 0 gives chapter value 1 and
// row 120 gives 2. The chapter cases go the other way: MTR chapter 3 must land on row 262 of sheet
// 1. Mixed spellings such as "PROLOGUE", "nnn" and "mtr" cover the upper and lower case of routes
// and heroines.
INSTANTIATE_TEST_SUITE_P(EveryRoute, OpenPage,
                         testing::Values(PageCase{"prologue", 5, {}, "MainElse", 0, 5, 1, true, "MTR"},
                                         PageCase{"PROLOGUE", 31, {}, "MainElse", 0, 31, 1, true, "nnn"},
                                         PageCase{"MTR", 120, {}, "MainMTR", 1, 120, 2, false},
                                         PageCase{"mtr", 0, {}, "MainMTR", 1, 0, 1, false},
                                         PageCase{"MHM", 300, {}, "MainMHM", 2, 300, 4, false},
                                         PageCase{"MEK", 500, {}, "MainMEK", 3, 500, 6, false},
                                         PageCase{"AYM", 435, {}, "MainAYM", 4, 435, 7, false},
                                         PageCase{"NNN", 95, {}, "MainNNN", 5, 95, 2, false},
                                         PageCase{"TEA", 3, {}, "MainElse", 6, 3, 1, false},
                                         PageCase{"YKM", 0, {}, "MainElse", 7, 0, 1, false},
                                         PageCase{"GRD", 10, {}, "MainElse", 8, 10, 1, false},
                                         PageCase{"MTR", {}, 3, "MainMTR", 1, 262, 3, false},
                                         PageCase{"MEK", {}, 2, "MainMEK", 3, 134, 2, false},
                                         PageCase{"NNN", {}, 7, "MainNNN", 5, 513, 7, false},
                                         // Day 1 begins with the shared prologue, as its title button has it.
                                         PageCase{"AYM", {}, 1, "MainElse", 0, 0, 1, true}),
                         caseName);

// The message is only a part of the expected text, so a case can stop before a number that depends
// on the length of the book.
struct BadCase {
  std::string route;
  std::optional<int> row;
  std::optional<int> chapter;
  std::string message;
  std::string heroine = "";
};

// All the cases share one session, so each refusal is also tried after the earlier ones have been
// thrown out of openPage.
TEST(OpenPageRefuses, WhatNoReaderCanReach) {
  runner::HeadlessSession session{bundled()};
  const auto book = scenario::loadScenarioBook(session.engine());
  // The first case asks for the row equal to the sheet's size, the nearest one out of range: a
  // sheet of n rows ends at row n - 1. Chapters 0 and 8 likewise stand just outside MHM's 1 to 7.
  const BadCase cases[] = {
      {"MTR", static_cast<int>(book->sheets[1].list.size()), {}, "MTR (sheet 1) has rows 0 to "},
      {"prologue", 100000, {}, "the prologue (sheet 0) has rows 0 to "},
      {"XYZ", 1, {}, "no route \"XYZ\""},
      {"TEA", {}, 2, "TEA has no chapters"},
      {"MHM", {}, 8, "MHM has chapters 1 to 7"},
      {"MHM", {}, 0, "MHM has chapters 1 to 7"},
      // The prologue is read for a heroine, as her first day is chosen; no other route takes one.
      {"prologue", 31, {}, "--route prologue needs --heroine", ""},
      {"prologue", 31, {}, "--heroine: no heroine \"TEA\"", "TEA"},
      {"prologue", 31, {}, "--heroine: no heroine \"XYZ\"", "XYZ"},
      {"MTR", 3, {}, "--heroine is for --route prologue only", "MTR"},
  };
  for (const BadCase& c : cases) {
    // If openPage accepts the request, this text stays and the comparison below fails, showing
    // that nothing was thrown. Exceptions of other types are not caught here and fail the test by
    // themselves.
    std::string message = "no error";
    try {
      game::openPage(session.program(), pageStart(c.route, c.row, c.chapter, c.heroine));
    } catch (const game::BadPageStart& e) {
      message = e.what();
    }
    EXPECT_THAT(message, HasSubstr(c.message)) << c.route;
  }
}

// Works on the option texts alone, with no session or book. That is why "TEA" with a heroine is
// judged here by the pairing of options, while unknown routes and rows past the end are left to
// openPage.
TEST(PageStartOptions, NeedOneOfRowAndChapterAndAHeroineForThePrologueOnly) {
  const struct {
    // Row and chapter are texts, as typed, so that "-1", "12a" and "x" can be tried; an empty
    // optional is an option that was not given.
    std::optional<std::string> route, row, chapter, heroine;
    std::string problem;  // empty: none
  } cases[] = {
      {"MTR", "120", {}, {}, ""},
      {"MTR", {}, "3", {}, ""},
      {{}, {}, {}, {}, ""},
      {"prologue", "31", {}, "MTR", ""},
      {"MTR", {}, {}, {}, "--route needs --row or --chapter"},
      {{}, "3", {}, {}, "--row needs --route"},
      {"MTR", "1", "2", {}, "give one"},
      {"MTR", "-1", {}, {}, "--row must be a row number"},
      {"MTR", "12a", {}, {}, "--row must be a row number"},
      {"MTR", {}, "x", {}, "--chapter must be a chapter value"},
      {"prologue", "31", {}, {}, "--route prologue needs --heroine"},
      {"Prologue", {}, {}, {}, "--route prologue --heroine MTR --row 31"},
      {{}, {}, {}, "MTR", "--heroine needs --route prologue"},
      {"MTR", "1", {}, "MTR", "--heroine is for --route prologue only"},
      {"TEA", "1", {}, "MHM", "--heroine is for --route prologue only"},
  };
  for (const auto& c : cases) {
    game::PageStart start;
    std::optional<std::string> problem = game::pageStartProblem(c.route, c.row, c.chapter, c.heroine, start);
    // The problem is dereferenced only when the expectation fails, as GoogleTest evaluates the
    // streamed message only then; on success the optional is empty.
    if (c.problem.empty())
      EXPECT_FALSE(problem) << *problem;
    else
      EXPECT_THAT(problem.value_or("none"), HasSubstr(c.problem));
  }
}

// The runner's first frames show the page; what cannot be opened is a bad argument, told before any
// frame.
TEST(RunExecutable, OpensAnyPageOrSaysWhyNot) {
  // Cases with status 2 fill the scene and state fields with blanks that are not compared; those
  // with status 0 leave the error empty.
  const struct {
    std::string arguments;
    int status;
    std::string scene;  // with status 0: the scene of the dump after two frames, its row and chapter
    int rootInt = 0, i = 0;
    std::string chapterValue;
    int chapter = 0;
    std::string error;
  } cases[] = {
      {"--route MTR --row 120", 0, "MainMTR", 1, 120, "Title.MTRInt", 2, ""},
      {"--route mek --chapter 2", 0, "MainMEK", 3, 134, "Title.MEKInt", 2, ""},
      {"--route GRD --row 10", 0, "MainElse", 8, 10, "Title.GRDInt", 1, ""},
      {"--route MTR --row 100000", 2, "", 0, 0, "", 0, "--row: MTR (sheet 1) has rows 0 to "},
      {"--route XYZ --row 1", 2, "", 0, 0, "", 0, "--route: no route \"XYZ\""},
      {"--route TEA --chapter 2", 2, "", 0, 0, "", 0, "--chapter: TEA has no chapters"},
      {"--route MTR", 2, "", 0, 0, "", 0, "--route needs --row or --chapter"},
      {"--chapter 3", 2, "", 0, 0, "", 0, "--chapter needs --route"},
      {"--route MTR --row 1 --chapter 2", 2, "", 0, 0, "", 0, "give one"},
      {"--route MTR --row 1 --start Title", 2, "", 0, 0, "", 0,
       "--route and --start both say where to begin"},
      {"--route prologue --heroine mek --row 31", 0, "MainElse", 0, 31, "Title.MEKInt", 1, ""},
      {"--route prologue --row 31", 2, "", 0, 0, "", 0, "--route prologue needs --heroine"},
      {"--heroine MTR", 2, "", 0, 0, "", 0, "--heroine needs --route prologue"},
      {"--route AYM --row 3 --heroine AYM", 2, "", 0, 0, "", 0, "--heroine is for --route prologue only"},
      {"--route prologue --heroine GRD --row 31", 2, "", 0, 0, "", 0, "--heroine: no heroine \"GRD\""},
  };
  for (const auto& c : cases) {
    // The commands reach the program through a pipe, whose exit status is that of its last
    // command, here the program. The error output is kept apart so that the normal output can be
    // parsed as JSON, or found empty.
    testing_support::CommandRun run = testing_support::runCommand(
        "printf 'frames 2\\ndump\\n' | " + std::string(YAMI_RUN_EXE) + " " + c.arguments,
        testing_support::ErrorOutput::Apart);
    ASSERT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
    if (c.status != 0) {
      // The empty output shows that the refusal came before the dump in the script was carried
      // out.
      EXPECT_THAT(run.err, HasSubstr(c.error)) << c.arguments;
      EXPECT_EQ(run.out, "") << c.arguments;
      continue;
    }
    // Only the first line is parsed, as the script asks for a single dump.
    const auto dump = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(dump["scene"], c.scene) << c.arguments;
    EXPECT_EQ(dump["state"]["Main.RootInt"], c.rootInt) << c.arguments;
    EXPECT_EQ(dump["state"]["Main.I"], c.i) << c.arguments;
    EXPECT_EQ(dump["state"][c.chapterValue], c.chapter) << c.arguments;
  }
}

// The prologue opened for a heroine is the state her first-day button leaves: the flower panel's button
// moves on to her branch instead of bringing the same page back for ever.
TEST(RunExecutable, ThePrologueOpenedForAHeroineMovesOnFromTheFlowerPanel) {
  // The script dumps the panel on row 31, presses its button and dumps again two frames later, so
  // dumps[0] is the state before the press and dumps[1] the state after it.
  testing_support::CommandRun run =
      testing_support::runCommand("printf 'frames 2\\ndump\\npress BTN.SentakuP\\nframes 2\\ndump\\n' | " +
                                      std::string(YAMI_RUN_EXE) + " --route prologue --heroine MTR --row 31",
                                  testing_support::ErrorOutput::Apart);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<nlohmann::json> dumps;
  while (std::getline(lines, line)) dumps.push_back(nlohmann::json::parse(line));
  // Has to stop the test on a mismatch, because both dumps are indexed below.
  ASSERT_EQ(dumps.size(), 2u) << run.out;
  const nlohmann::json& panel = dumps[0]["state"];
  EXPECT_EQ(panel["Title.ProBool"], true);
  // Counts the values equal to 1. A count of one, together with MTRInt being 1, proves that no
  // other listed value is 1, so the panel has just one heroine to go by.
  int chosen = 0;
  for (const char* value : {"Title.MTRInt", "Title.MHMInt", "Title.MEKInt", "Title.AYMInt", "Title.NNNInt",
                            "Title.TEAInt", "Title.YKMInt", "Title.GRDInt"})
    chosen += panel[value] == 1 ? 1 : 0;
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(panel["Title.MTRInt"], 1);
  EXPECT_EQ(dumps[1]["scene"], "MainElse");
  EXPECT_EQ(dumps[1]["state"]["Main.I"], 32);  // まつり's branch, one row on
}

}  // namespace
