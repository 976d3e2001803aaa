// The player's own keys: changed on the 操作 page by pressing the new key, kept in the preferences file
// across runs, a key taken by another action refused with the reason on the page, and a bad key in the
// file only falling back to its default.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
#include "platform/input_routing.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/actions.h"
#include "reading/bindings.h"
#include "reading/reading_aids.h"
#include "reading/rebinding.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/files.h"
#include "support/fixture_book.h"
#include "support/story_session.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing_support::FixtureBook;
using testing_support::TempDir;
using Keys = std::map<std::string, std::string>;

// Drives a headless session with short script lines and checks the outcome in four places: the
// page's labels, the keys held in memory, the JSON on disk and the action a key then triggers.
// start() has to run before the other helpers, because they dereference the session it creates. A
// rebinding is two script lines, a press on an action's button and then the key to give it. The
// table tests on hosts, key names and file contents call the reading and platform functions
// directly and need no session.
class Rebinding : public testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file = dir.path() / "preferences.json";
  std::unique_ptr<runner::HeadlessSession> session;
  // Gathers the output of every script in the test, so a test that parses it has to empty it
  // first.
  std::ostringstream out;

  // Can be called again within a test to stand for the next run, since the directory and
  // preferences file stay the same. The story is placed on row 39, the first of the two rows
  // written, before the first frame runs.
  void start() {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book =
        FixtureBook().row(1, 39, {{"MainText", "一"}}).row(1, 40, {{"MainText", "二"}}).write(dir.path());
    options.preferences = file;
    options.startScene = "MainMTR";
    session = std::make_unique<runner::HeadlessSession>(options);
    session->state().Title.MTRInt = 1;
    session->state().Main.I = 39;
    run("frames 1");
  }
  void run(const std::string& script) { testing_support::runScript(*session, script, out); }
  // Escape opens the menu, and the panel and its page are reached from there.
  void openControls() { run("key escape\npress Reading.Preferences\npress Reading.ControlsPage"); }
  // The panel is closed first and Escape then closes the menu, so that the next key goes to the
  // story page.
  void closeControls() { run("press Reading.ClosePreferences\nkey escape"); }
  // Refers into the current session, so it must not be held across a reset. It has only the
  // changed keys and is empty while every action is at its default.
  const Keys& keys() { return session->program().reading().preferences().keys; }
  // False both for an object that is not found and for one that is inactive.
  bool on(const std::string& name) {
    platform::GameObject* o = session->engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // The object must exist and carry a TextLabel; neither is checked here.
  std::string text(const std::string& name) {
    return platform::utf16ToUtf8(session->engine().find(name)->getComponent<platform::TextLabel>()->text);
  }
  // Printing the lines as a container puts each in quotes and escapes the quotes inside it, which
  // searches in this text must allow for.
  std::string log() { return testing::PrintToString(session->log().lines()); }
};

TEST_F(Rebinding, AChangedKeyIsKeptAcrossRuns) {
  start();
  openControls();
  run("press Reading.KeyHistory\nkey down");
  EXPECT_EQ(text("ControlsHistory"), "↓");
  closeControls();
  // The old key is tried while the panel is still closed; after Down has opened it, this check
  // would mean nothing.
  run("key l");
  EXPECT_FALSE(on("HistoryPanel"));  // L is no longer the history's on the page
  run("key down");
  EXPECT_TRUE(on("HistoryPanel"));
  EXPECT_EQ(nlohmann::json::parse(testing_support::readFile(file)).at("keys"),
            (nlohmann::json{{"history", "down"}}));

  // Ends the first run before the second begins. Without it start() would build the new session
  // while the old one was still alive, as the assignment destroys the old one last.
  session.reset();
  start();
  EXPECT_EQ(keys(), (Keys{{"history", "down"}}));
  // The dump must be the only text left, since the parser takes a single document.
  out.str("");
  run("dump");
  EXPECT_EQ(nlohmann::json::parse(out.str()).at("preferences").at("keys").at("history"), "down");
  run("key down");
  EXPECT_TRUE(on("HistoryPanel"));
}

TEST_F(Rebinding, AKeyTakenByAnotherActionOrEscIsRefusedWithTheReasonOnThePage) {
  start();
  openControls();
  // H hides the text by default, so the message names that action and Skip keeps Tab.
  run("press Reading.KeySkip\nkey h");
  EXPECT_EQ(text("ControlsMessage"), "H はすでに「テキストを隠す」に使われています");
  EXPECT_EQ(text("ControlsSkip"), "Tab");
  run("press Reading.KeyHistory\nkey escape");
  EXPECT_EQ(text("ControlsMessage"), "Esc は変えられません");
  EXPECT_TRUE(on("ControlsPage"));  // the Esc waited for closes nothing
  // The refusal from the other side: the menu cannot be moved off Esc, even to a free key.
  run("press Reading.KeyMenu\nkey down");
  EXPECT_EQ(text("ControlsMessage"), "Esc は変えられません");
  EXPECT_TRUE(keys().empty());
  // Either no file or a file without "keys" will do; the first test keeps a missing file from
  // being read.
  EXPECT_FALSE(std::filesystem::exists(file) &&
               nlohmann::json::parse(testing_support::readFile(file)).contains("keys"));
  closeControls();
  run("key escape");  // Esc still opens the menu
  // The menu is known to be open by its position at the origin, not by being active.
  EXPECT_EQ(session->engine().scene()->findAny("MenuPanel")->rect.position, (platform::Vec2{0, 0}));
}

TEST_F(Rebinding, AKeyBeyondTheGamesOwnIsTakenAndKept) {
  start();
  openControls();
  run("press Reading.KeyHistory\nkey f2\npress Reading.KeyAuto\nkey q\npress Reading.KeyHide\nkey 7");
  EXPECT_EQ(text("ControlsHistory"), "F2");
  EXPECT_EQ(text("ControlsAuto"), "Q");
  EXPECT_EQ(text("ControlsHide"), "7");
  closeControls();
  run("key f2");
  EXPECT_TRUE(on("HistoryPanel"));
  // The file has the lower-case script names, such as "f2" and "q", where the page shows "F2" and
  // "Q".
  EXPECT_EQ(nlohmann::json::parse(testing_support::readFile(file)).at("keys"),
            (nlohmann::json{{"history", "f2"}, {"auto", "q"}, {"hide", "7"}}));
}

// Keys the window takes before the game sees them (and, pressed with Ctrl, any key) are refused.
struct KeptCase {
  const char* name;
  // Pasted after "key " in the script, so a combination is spelt as the script has it, as in
  // "ctrl+w".
  const char* key;
  const char* message;
};

class KeptKeysOnThePage : public Rebinding, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptKeysOnThePage, AreRefusedWithTheReason) {
  start();
  openControls();
  run(std::string("press Reading.KeyHistory\nkey ") + GetParam().key);
  EXPECT_EQ(text("ControlsMessage"), GetParam().message);
  EXPECT_EQ(text("ControlsHistory"), "L");
  EXPECT_TRUE(keys().empty());
  // Another input map is in place while a key is waited for. Finding the reader's own map again,
  // compared by address, shows that the refusal also ended the wait.
  EXPECT_EQ(session->engine().inputMap(), &session->program().reading().inputMap()) << "still waiting";
}

INSTANTIATE_TEST_SUITE_P(InTheWindow, KeptKeysOnThePage,
                         testing::Values(KeptCase{"F5", "f5", "F5 は内容の再読み込みに使われています"},
                                         KeptCase{"F11", "f11",
                                                  "F11 はフルスクリーンの切り替えに使われています"},
                                         KeptCase{"F3", "f3", "F3 はオブジェクト名の表示に使われています"},
                                         KeptCase{"CtrlW", "ctrl+w", "Ctrl と一緒に押すキーは選べません"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostCase {
  const char* name;
  reading::Host host;
  platform::Key key;
  bool withCtrl;
  const char* refusal;  // empty: taken
};

class KeptKeys : public testing::TestWithParam<HostCase> {};

TEST_P(KeptKeys, DependOnWhereTheGameRuns) {
  const HostCase& c = GetParam();
  // With Ctrl only the host's own rule is asked. Without it the key is tried for the history
  // action against the default map, so the empty answer for W in the browser means that neither
  // the host nor another action has it.
  const std::u16string refusal =
      c.withCtrl
          ? reading::keptKeyRefusal(c.host, c.key, true)
          : reading::rebindRefusal(reading::defaultInputMap(), reading::actions::kHistory, c.key, c.host);
  EXPECT_EQ(platform::utf16ToUtf8(refusal), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, KeptKeys,
    testing::Values(HostCase{"BrowserF5", reading::Host::Browser, platform::Key::F5, false,
                             "F5 はブラウザがページの再読み込みに使います"},
                    HostCase{"BrowserF11", reading::Host::Browser, platform::Key::F11, false,
                             "F11 はブラウザがフルスクリーンに使います"},
                    HostCase{"BrowserCtrlW", reading::Host::Browser, platform::Key::W, true,
                             "Ctrl+W はブラウザがタブを閉じるのに使います"},
                    HostCase{"BrowserW", reading::Host::Browser, platform::Key::W, false, ""},
                    HostCase{"BrowserF2", reading::Host::Browser, platform::Key::F2, false, ""},
                    HostCase{"WindowF5", reading::Host::Window, platform::Key::F5, false,
                             "F5 は内容の再読み込みに使われています"},
                    HostCase{"WindowCtrlW", reading::Host::Window, platform::Key::W, true,
                             "Ctrl と一緒に押すキーは選べません"},
                    HostCase{"WindowF12", reading::Host::Window, platform::Key::F12, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNames, EveryKeyHasANameAndAWordAndTheGamesOwnKeepTheirs) {
  for (const std::string& name : platform::keyNames()) {
    const auto key = platform::keyNamed(name);
    // Stops the test here, because the next line dereferences the key.
    ASSERT_TRUE(key) << name;
    EXPECT_FALSE(reading::keyLabel(*key).empty()) << name;
  }
  const std::pair<const char*, const char*> own[] = {{"space", "Space"},        {"right", "→"}, {"h", "H"},
                                                     {"pagedown", "PageDown"},  {"f12", "F12"}, {"0", "0"},
                                                     {"backspace", "Backspace"}};
  for (const auto& [name, word] : own) EXPECT_EQ(reading::keyLabel(*platform::keyNamed(name)), word) << name;
}

TEST_F(Rebinding, ClosingThePanelWhileAKeyIsWaitedForEndsTheWait) {
  start();
  openControls();
  run("press Reading.KeyHistory\npress Reading.ClosePreferences");
  EXPECT_EQ(session->engine().inputMap(), &session->program().reading().inputMap());
  // Were the wait still on, Escape would be taken as the new key and refused, and the menu would
  // stay open.
  run("key escape\nkey l");  // the menu closes, and L is the history's still
  EXPECT_TRUE(on("HistoryPanel"));
  EXPECT_TRUE(keys().empty());
}

TEST_F(Rebinding, OneButtonPutsBackTheDefaults) {
  start();
  openControls();
  run("press Reading.KeyHistory\nkey down\npress Reading.KeyAuto\nkey up\npress Reading.DefaultKeys");
  EXPECT_TRUE(keys().empty());
  EXPECT_EQ(text("ControlsHistory"), "L");
  // With no changed keys the entry is left out of the file, not written as an empty object.
  EXPECT_FALSE(nlohmann::json::parse(testing_support::readFile(file)).contains("keys"));
}

TEST_F(Rebinding, ABadKeyInTheFileFallsBackToItsDefaultWithALogLineAndCostsNothingElse) {
  // Written before start() so that the session finds it. Four entries fail in different ways: an
  // unknown key name, a key another action has, a number instead of a name, and an unknown action.
  // Only "hide" is good and must survive.
  std::ofstream(file) << R"({"musicVolume": 70,
    "keys": {"history": "nokey", "skip": "a", "auto": 5, "hide": "down", "nothing": "up"}})";
  start();
  EXPECT_EQ(session->program().reading().preferences().musicVolume, 70);
  EXPECT_EQ(keys(), (Keys{{"hide", "down"}}));
  // Bad values in well-formed JSON do not get the whole file set aside as damaged.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json.damaged"));
  // The backslashes are part of the text sought, because log() prints the quotes around the action
  // escaped.
  for (const char* action : {"\\\"history\\\"", "\\\"skip\\\"", "\\\"auto\\\"", "\\\"nothing\\\""})
    EXPECT_THAT(log(), HasSubstr(std::string("the key of ") + action)) << log();
  run("key l");
  EXPECT_TRUE(on("HistoryPanel"));
}

struct KeysCase {
  const char* name;
  Keys file;
  Keys kept;
  // The number of refused entries, one message for each.
  std::size_t problems;
};

class KeysFromTheFile : public testing::TestWithParam<KeysCase> {};

TEST_P(KeysFromTheFile, AreKeptOrLeftAtTheirDefaults) {
  // A copy, because inputMapWith strikes the refused entries out of the map it is given.
  Keys keys = GetParam().file;
  std::vector<std::string> problems;
  const platform::InputMap map = reading::inputMapWith(keys, problems);
  EXPECT_EQ(keys, GetParam().kept);
  EXPECT_EQ(problems.size(), GetParam().problems) << testing::PrintToString(problems);
  // Never two of the page's actions on one key (the focus's keys step aside on story pages).
  for (const auto& a : map.bindings)
    for (const auto& b : map.bindings) {
      // Bindings tied to a panel and inputs that are not keys are left out, as they may share.
      const bool bothOnPage =
          a.panel.empty() && b.panel.empty() && std::holds_alternative<platform::Key>(a.input) &&
          !reading::actions::movesFocus(a.action) && !reading::actions::movesFocus(b.action);
      // The loops also pair each binding with itself, and one action may have several keys, so
      // only differing actions count as a clash.
      EXPECT_FALSE(bothOnPage && a.input == b.input && a.action != b.action)
          << a.action << " and " << b.action;
    }
}

// Entries are judged by the map they produce together, not one by one against the defaults. Hide
// on L and History on H clash with the defaults singly but are fine as a swap. With Hide on L and
// History on Escape, Escape is refused, History goes back to L, and Hide then loses L too: nothing
// kept, two problems.
INSTANTIATE_TEST_SUITE_P(
    Rebinding, KeysFromTheFile,
    testing::Values(
        KeysCase{"AFreeKey", {{"history", "down"}}, {{"history", "down"}}, 0},
        KeysCase{
            "TwoActionsSwapped", {{"hide", "l"}, {"history", "h"}}, {{"hide", "l"}, {"history", "h"}}, 0},
        KeysCase{"AKeyTaken", {{"skip", "a"}}, {}, 1}, KeysCase{"NoSuchKey", {{"skip", "f13"}}, {}, 1},
        KeysCase{"NoSuchAction", {{"dance", "down"}}, {}, 1},
        KeysCase{"EscTakenFromTheMenu", {{"menu", "down"}}, {}, 1},
        KeysCase{"EscGivenAway", {{"auto", "escape"}}, {}, 1},
        KeysCase{"ADefaultPutBackTakenByAKeptKey", {{"hide", "l"}, {"history", "escape"}}, {}, 2},
        KeysCase{"AKeyBeyondTheGamesOwn", {{"history", "f2"}}, {{"history", "f2"}}, 0},
        KeysCase{"AKeyTheWindowTakes", {{"history", "f5"}}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
