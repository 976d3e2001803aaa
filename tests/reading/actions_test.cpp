// The controls by name: a script's `action NAME` does what the keys bound to it do, on the same page
// and only where the page offers that control, and the README's controls table is the table's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "platform/input_map.h"
#include "reading/bindings.h"
#include "reading/reading_aids.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing_support::FixtureBook;
using testing_support::TempDir;

FixtureBook actionsBook() {
  return FixtureBook()
      .row(1, 39, {{"MainText", "一"}})
      .row(1, 40, {{"MainText", "二"}})
      .row(1, 41, {{"MainText", "三"}})
      .row(1, 42, {{"MainText", "四"}});
}

// The session is null until start() builds one, so each test calls start() before anything else. A
// second start() replaces the session and writes the same book into the same directory again.
class Actions : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<runner::HeadlessSession> session;
  std::ostringstream out;

  void start() {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = actionsBook().write(dir.path());
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    // The route and the row are set after the session is built and before its first frame, so that
    // frame already runs with row 39.
    session->state().Title.MTRInt = 1;
    session->state().Main.I = 39;
    run("frames 1");
  }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  // Clears what earlier scripts printed, because the parse accepts exactly one JSON value and
  // throws on any other text around it.
  nlohmann::json dump() {
    out.str("");
    run("dump");
    return nlohmann::json::parse(out.str());
  }
  bool on(const std::string& name) {
    platform::GameObject* o = session->engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // The menu test tells open from closed by the panel's position, which is (0, 0) when open, and
  // not by whether the object is active.
  platform::Vec2 menuPanel() { return session->engine().scene()->findAny("MenuPanel")->rect.position; }
};

TEST_F(Actions, HistoryOpensTheHistoryAndSkipTurnsSkipOnAndOff) {
  start();
  run("action history");
  EXPECT_TRUE(on("HistoryPanel"));
  run("action close");
  EXPECT_FALSE(on("HistoryPanel"));
  run("action skip");
  EXPECT_TRUE(dump()["skip"]);
  run("action skip");
  EXPECT_FALSE(dump()["skip"]);
}

TEST_F(Actions, MenuOpensTheMenuOnlyWhereThePageOffersIt) {
  start();
  // The closed position is read from the scene, so the test holds wherever the panel is parked.
  // Trying again with Menu switched back on shows that the first refusal came from the missing
  // control and not from an action that does nothing.
  const platform::Vec2 closed = menuPanel();
  session->engine().scene()->findAny("Menu")->setActive(false);
  run("action menu");
  EXPECT_EQ(menuPanel(), closed);
  session->engine().scene()->findAny("Menu")->setActive(true);
  run("action menu");
  EXPECT_EQ(menuPanel(), (platform::Vec2{0, 0}));
}

TEST_F(Actions, AnUnknownNameIsAScriptErrorThatListsTheNames) {
  start();
  std::istringstream script("action histroy\n");
  std::ostringstream err;
  runner::ScriptRunner runner(*session, 1.0 / 60.0, out);
  EXPECT_EQ(runner.run(script, err), runner::kScriptError);
  EXPECT_THAT(err.str(), HasSubstr("no action named \"histroy\" (did you mean \"history\"?)"));
  for (const std::string& name : reading::actionNames()) EXPECT_THAT(err.str(), HasSubstr(name));
}

// The same reading, once by the keys and once by the actions they are bound to.
struct SameCase {
  const char* name;
  const char* byInputs;
  const char* byActions;
};

void PrintTo(const SameCase& c, std::ostream* out) {
  *out << c.name;
}

class ByKeysAndByActions : public Actions, public testing::WithParamInterface<SameCase> {};

TEST_P(ByKeysAndByActions, GiveTheSameDumps) {
  const SameCase& c = GetParam();
  // Plays a script in a new session, so both readings begin on the same page, and dumps after each
  // line: "key l" becomes "key l", "frames 2", "dump". The output is cleared after start() so that
  // it holds this script's dumps alone.
  auto dumps = [&](const char* script) {
    start();
    out.str("");
    std::string withDumps;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) withDumps += line + "\nframes 2\ndump\n";
    run(withDumps);
    return out.str();
  };
  std::istringstream byInputs(dumps(c.byInputs));
  std::istringstream byActions(dumps(c.byActions));
  std::string one, other;
  int steps = 0;
  // Line by line, so that a difference names the step where it begins.
  while (std::getline(byInputs, one)) {
    ++steps;
    ASSERT_TRUE(std::getline(byActions, other)) << "the actions end before step " << steps;
    // The parsed values are compared first and the raw text after, which also catches differences
    // in key order or number format that parsing hides.
    ASSERT_EQ(nlohmann::json::parse(one), nlohmann::json::parse(other)) << "at step " << steps;
    ASSERT_EQ(one, other) << "at step " << steps;
  }
  // A leftover line means that the second script gave more dumps than the first. The count below
  // keeps two empty outputs from passing as equal.
  EXPECT_FALSE(std::getline(byActions, other)) << "the actions go on past step " << steps;
  EXPECT_GT(steps, 0);
}

// One input can stand for different actions at different steps: escape closes the history but
// opens the menu on a page, and the last "wheel 1" scrolls where the one before it is
// back-or-history. The pairs thus check the routing too.
const SameCase kSameCases[] = {
    {"PagesTurnedAndOneBack", "key space\nkey space\nkey space\nkey space\nkey left\nkey right",
     "action advance\naction advance\naction advance\naction advance\naction back\naction page"},
    {"TheHistoryScrolledAndClosed", "key space\nkey space\nkey l\nkey up\nkey pageup\nkey down\nkey escape",
     "action advance\naction advance\naction history\naction scroll-up\naction scroll-page-up\n"
     "action scroll-down\naction close"},
    {"TheWheel", "key space\nkey space\nwheel 1\nwheel -1\nwheel 1\nwheel 1",
     "action advance\naction advance\naction back-or-history\naction page\naction back-or-history\n"
     "action scroll-up"},
    {"TheMenuTheBoxAndTheModes", "key escape\nkey escape\nkey h\nkey space\nkey tab\nkey tab\nkey a\nkey a",
     "action menu\naction menu\naction hide\naction advance\naction skip\naction skip\naction auto\naction "
     "auto"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ByKeysAndByActions, testing::ValuesIn(kSameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A player's own keys replace entries of the table: the routing follows it at once.
TEST_F(Actions, ARebindingReplacesTheTableEntryAtOnce) {
  start();
  // A reference, so the edit reaches the map in use; with a copy, key L would go on opening the
  // history. Bindings that belong to a panel are left alone.
  platform::InputMap& map = session->program().reading().inputMap();
  for (platform::InputBinding& binding : map.bindings)
    if (binding.panel.empty() && binding.input == platform::Input(platform::Key::L)) binding.action = "skip";
  run("key l");
  EXPECT_FALSE(on("HistoryPanel"));
  EXPECT_TRUE(dump()["skip"]);
}

TEST(ControlsTable, TheReadmeShowsTheTableOfBindings) {
  std::ifstream file(std::string(YAMI_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const std::string begin = "<!-- controls: made from src/reading/bindings.cpp -->\n";
  const std::string end = "<!-- end of controls -->";
  const auto from = readme.find(begin);
  const auto to = readme.find(end);
  // A README that cannot be opened leaves the text empty and is reported here. Both positions must
  // be real before they are used in the arithmetic below.
  ASSERT_NE(from, std::string::npos) << "README.md has no line " << begin;
  ASSERT_NE(to, std::string::npos) << "README.md has no line " << end;
  const std::string expected = reading::controlsMarkdown(reading::defaultInputMap());
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), expected)
      << "put this between the two lines of README.md:\n"
      << expected;
}

}  // namespace
