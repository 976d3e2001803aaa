// Clicks and keys reach what the player sees: the top-most live button under the pointer, the page
// button, the text input last clicked, the reading modes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/reader.h"
#include "reading/reading_aids.h"
#include "sdl_stage.h"
#include "support/fixture_book.h"

namespace sdl_testing {
namespace {

using Outcome = platform::sdl::SdlInput::Outcome;

// In a 1000×1000 window the canvas is scaled by 0.625 below a 218.75-pixel bar.
int windowX(float canvasX) {
  return static_cast<int>(500 + canvasX * 0.625f);
}
int windowY(float canvasY) {
  return static_cast<int>(218.75f + (450 - canvasY) * 0.625f);
}

TEST(SdlInput, AClickPressesTheTopmostLiveButtonUnderThePointer) {
  SdlStage stage(1000, 1000);
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "A", "position": [0, 0], "size": [400, 300], "image": {}, "button": {"handler": "Test.Tap"}},
    {"name": "B", "position": [300, 0], "size": [400, 300], "image": {}, "button": {"handler": "Test.Tap"}},
    {"name": "Dead", "position": [-150, 0], "size": [100, 100], "image": {},
     "button": {"handler": "Test.Tap", "interactable": false}},
    {"name": "Gone", "active": false, "position": [0, 0], "size": [400, 300], "image": {},
     "button": {"handler": "Test.Tap"}}]})");
  stage.click(windowX(-150), windowY(0));  // A, under a button that takes no presses
  stage.click(windowX(150), windowY(0));   // where B lies over A
  stage.click(windowX(400), windowY(100));
  stage.click(windowX(0), windowY(400));  // nothing there but the background
  stage.click(500, 100);                  // on the bar above the canvas
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"A", "B", "B"}));
}

TEST(SdlInput, ATapPressesLikeAClick) {
  SdlStage stage(1000, 1000);
  stage.start(R"({"objects": [
    {"name": "A", "position": [300, -150], "size": [200, 100], "button": {"handler": "Test.Tap"}},
    {"name": "B", "position": [300, -300], "size": [200, 100], "button": {"handler": "Test.Tap"}}]})");
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // Fractions of the window; read as fractions of the canvas, they would land on A.
  e.tfinger.x = static_cast<float>(windowX(300)) / 1000;
  e.tfinger.y = static_cast<float>(windowY(-300)) / 1000;
  stage.send(e);
  e.type = SDL_FINGERUP;
  stage.send(e);
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"B"}));
}

TEST(SdlInput, APressIsLetGoOverWhatItWentDownOn) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "A", "position": [-300, 0], "size": [200, 200], "button": {"handler": "Test.Tap"}},
    {"name": "B", "position": [300, 0], "size": [200, 200], "button": {"handler": "Test.Tap"}}]})");
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 500;
  e.button.y = 450;
  stage.send(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 1100;
  stage.send(e);
  EXPECT_TRUE(Tapper::pressed().empty());
}

TEST(SdlInput, SpaceEnterAndRightTurnThePageAndEscapeAsksBeforeQuitting) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Other", "button": {"handler": "Test.Tap"}},
    {"name": "Page", "button": {"handler": "BTN.NextPage"}}]})");
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_RIGHT, SDLK_a}) {
    e.key.keysym.sym = key;
    EXPECT_EQ(stage.send(e), Outcome::Continue);
  }
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"Page", "Page", "Page"}));
  // Not showing, it is not pressed.
  stage.engine().find("Page")->setActive(false);
  e.key.keysym.sym = SDLK_SPACE;
  stage.send(e);
  EXPECT_EQ(Tapper::pressed().size(), 3u);
  e.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_EQ(stage.send(e), Outcome::Continue);
  auto asked = [&] {
    platform::GameObject* question = stage.engine().find("QuitQuestion");
    return question != nullptr && question->activeInHierarchy();
  };
  EXPECT_TRUE(asked());
  e.key.repeat = 1;  // Escape held down does not answer it
  EXPECT_EQ(stage.send(e), Outcome::Continue);
  EXPECT_TRUE(asked());
  // The window's close button quits at once, asked or not.
  SDL_Event close{};
  close.type = SDL_QUIT;
  EXPECT_EQ(stage.send(close), Outcome::Quit);
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(stage.send(close), Outcome::Quit);
}

TEST(SdlInput, TypingGoesToTheClickedTextInputAndReachesItsHandlers) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Name", "size": [400, 60], "input": {"placeholder": "名前", "onValueChanged": "Test.Tap"}},
    {"name": "Page", "button": {"handler": "BTN.NextPage"}}]})");
  auto* input = stage.program->engine().find("Name")->getComponent<platform::TextInput>();
  stage.click(800, 450);
  ASSERT_EQ(stage.input->textEntry().input(), input);

  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, "つばき", sizeof e.edit.text);
  stage.send(e);
  EXPECT_EQ(stage.input->textEntry().composition, u"つばき");
  stage.frames(1);  // drawn with its composition

  e = {};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "椿😀", sizeof e.text.text);
  stage.send(e);
  EXPECT_EQ(input->text, u"椿😀");
  EXPECT_TRUE(stage.input->textEntry().composition.empty());

  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_BACKSPACE;
  stage.send(e);
  EXPECT_EQ(input->text, u"椿");  // the emoji is one letter of two units
  e.key.keysym.sym = SDLK_SPACE;  // typed, not a page turn
  stage.send(e);
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"Name", "Name"}));

  e.key.keysym.sym = SDLK_RETURN;
  stage.send(e);
  EXPECT_EQ(stage.input->textEntry().input(), nullptr);
  stage.send(e);
  EXPECT_EQ(Tapper::pressed().back(), "Page");
}

}  // namespace
}  // namespace sdl_testing

namespace sdl_testing {
namespace {

TEST(SdlInput, APanelOverThePageKeepsTapsAndKeysFromTurningIt) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Page", "size": [1600, 900], "button": {"handler": "BTN.NextPage"}},
    {"name": "Choice", "size": [1600, 900], "image": {"tint": [0, 0, 0, 0.3], "blocksTaps": true}, "children": [
      {"name": "Option", "position": [0, 200], "size": [600, 100], "button": {"handler": "Test.Tap"}}]}]})");
  stage.frames(1);
  stage.click(800, 800);  // beside the option: the panel takes it
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  stage.send(e);
  EXPECT_TRUE(Tapper::pressed().empty());
  stage.click(800, 250);  // the option itself
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"Option"}));
  stage.engine().find("Choice")->setActive(false);
  stage.frames(1);
  stage.send(e);
  EXPECT_EQ(Tapper::pressed().back(), "Page");
}

}  // namespace
}  // namespace sdl_testing

namespace sdl_testing {
namespace {

// The flower panel: its card lies over the page's centre, on top there, and the panel around it still
// covers the page.
TEST(SdlInput, KeysDoNotTurnThePageWhateverOfAPanelIsOnTopAtItsCentre) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Page", "size": [1600, 900], "button": {"handler": "BTN.NextPage"}},
    {"name": "Flowers", "size": [1600, 900], "image": {"tint": [0, 0, 0, 0.3], "blocksTaps": true}, "children": [
      {"name": "Card", "position": [0, 60], "size": [900, 160], "button": {"handler": "Test.Tap"}}]}]})");
  stage.frames(1);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_RIGHT}) {
    e.key.keysym.sym = key;
    stage.send(e);
  }
  EXPECT_TRUE(Tapper::pressed().empty());
}

}  // namespace
}  // namespace sdl_testing

namespace sdl_testing {
namespace {

// Ctrl skips while it is held, whatever repeats; a Ctrl let go in another window is let go here too.
// Tab switches skip on and off and A auto-reading, on a story page only; none of them turns the page.
TEST(SdlInput, CtrlSkipsWhileHeldAndTabAndASwitchSkipAndAutoReading) {
  SdlStage stage;
  testing_support::FixtureBook book;
  book.row(1, 40, {{"MainText", "一"}});
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = book.write(stage.content.dir());
  options.startScene = "MainMTR";
  stage.start(options);
  const reading::Reader& reader = stage.program->reader();
  auto key = [&](Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return stage.send(e);
  };

  key(SDL_KEYDOWN, SDLK_LCTRL);
  EXPECT_TRUE(reader.skipping());
  key(SDL_KEYDOWN, SDLK_LCTRL, 1);
  key(SDL_KEYUP, SDLK_LCTRL);
  EXPECT_FALSE(reader.skipping());
  key(SDL_KEYDOWN, SDLK_RCTRL);
  EXPECT_TRUE(reader.skipping());
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  stage.send(focus);
  EXPECT_FALSE(reader.skipping());

  key(SDL_KEYDOWN, SDLK_TAB);
  EXPECT_TRUE(reader.skipping());
  key(SDL_KEYDOWN, SDLK_TAB);
  EXPECT_FALSE(reader.skipping());
  key(SDL_KEYDOWN, SDLK_a);
  EXPECT_TRUE(reader.autoReading());
  key(SDL_KEYDOWN, SDLK_a);
  EXPECT_FALSE(reader.autoReading());
  EXPECT_TRUE(Tapper::pressed().empty());

  stage.engine().loadScene("Title");
  stage.frames(2);
  key(SDL_KEYDOWN, SDLK_TAB);
  key(SDL_KEYDOWN, SDLK_a);
  EXPECT_FALSE(reader.skipping());
  EXPECT_FALSE(reader.autoReading());
}

// The history is scrolled by dragging it, as a list is on a phone: down shows the pages before.
TEST(SdlInput, DraggingTheHistoryScrollsItALineAStep) {
  SdlStage stage;
  testing_support::FixtureBook book;
  const char* texts[] = {"一", "二", "三", "四", "五", "六", "七"};
  for (int i = 0; i < 7; ++i) book.row(1, 40 + i, {{"MainText", texts[i]}});
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = book.write(stage.content.dir());
  options.startScene = "MainMTR";
  stage.start(options);
  // The stage's page button only records its presses: each page is opened as a page turn opens it.
  stage.program->state().Title.MTRInt = 1;
  for (int row = 40; row < 47; ++row) {
    stage.program->state().Main.I = row;
    stage.engine().loadScene("MainMTR");
    stage.frames(3);
  }
  auto key = [&](SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    stage.send(e);
    stage.frames(2);
  };
  key(SDLK_l);
  auto topLine = [&] {
    auto* line = stage.engine().find("HistoryLine1");
    return line == nullptr ? std::string()
                           : platform::utf16ToUtf8(line->getComponent<platform::TextLabel>()->text);
  };
  ASSERT_EQ(topLine(), "三");  // the latest five pages

  auto mouse = [&](Uint32 type, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = 800;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 800;
      e.button.y = y;
    }
    stage.send(e);
  };
  mouse(SDL_MOUSEBUTTONDOWN, 300);
  mouse(SDL_MOUSEMOTION, 340);  // less than a step
  EXPECT_EQ(topLine(), "三");
  mouse(SDL_MOUSEMOTION, 430);  // two steps of 60 pixels in all (the window is the canvas's size)
  EXPECT_EQ(topLine(), "一");
  mouse(SDL_MOUSEMOTION, 360);  // one back up
  EXPECT_EQ(topLine(), "二");
  mouse(SDL_MOUSEBUTTONUP, 360);
  mouse(SDL_MOUSEMOTION, 600);  // moved with no button down: no drag
  EXPECT_EQ(topLine(), "二");
  EXPECT_TRUE(Tapper::pressed().empty());  // a drag presses nothing
}

}  // namespace
}  // namespace sdl_testing

namespace sdl_testing {
namespace {

// A touch held still past a long press, sent straight to the input with its own times: SDL's queue
// would stamp both with the time of sending.
void longPress(SdlStage& stage, int x, int y) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = static_cast<float>(x) / 1600;
  e.tfinger.y = static_cast<float>(y) / 900;
  e.tfinger.timestamp = 1000;
  stage.input->handle(e);
  e.type = SDL_FINGERUP;
  e.tfinger.timestamp = 1700;
  stage.input->handle(e);
}

void fingerTap(SdlStage& stage, int x, int y) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = static_cast<float>(x) / 1600;
  e.tfinger.y = static_cast<float>(y) / 900;
  stage.send(e);
  e.type = SDL_FINGERUP;
  stage.send(e);
}

void keyDown(SdlStage& stage, SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  stage.send(e);
}

void mouseUp(SdlStage& stage, Uint8 button) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = 800;
  e.button.y = 450;
  stage.send(e);
}

struct HideCase {
  const char* name;
  void (*hide)(SdlStage&);
  void (*show)(SdlStage&);
};

void PrintTo(const HideCase& c, std::ostream* out) {
  *out << c.name;
}

class HiddenTextBox : public testing::TestWithParam<HideCase> {};

// In the window as in a script: the click, tap or key that brings the text box back turns no page.
TEST_P(HiddenTextBox, TheInputThatBringsItBackDoesNothingElse) {
  SdlStage stage;
  testing_support::FixtureBook book;
  book.row(1, 40, {{"MainText", "一"}});
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = book.write(stage.content.dir());
  options.startScene = "MainMTR";
  stage.start(options);
  stage.frames(2);
  auto box = [&] { return stage.engine().find("TextGamen")->rect.position; };
  const platform::Vec2 shown = box();
  GetParam().hide(stage);
  ASSERT_NE(box(), shown);
  GetParam().show(stage);
  EXPECT_EQ(box(), shown);
  EXPECT_TRUE(Tapper::pressed().empty()) << "the page control was pressed";
  stage.frames(1);
  stage.click(800, 450);
  EXPECT_EQ(Tapper::pressed().size(), 1u) << "the next click presses the page again";
}

void hideByH(SdlStage& stage) {
  keyDown(stage, SDLK_h);
}
void hideByMiddleClick(SdlStage& stage) {
  mouseUp(stage, SDL_BUTTON_MIDDLE);
}
void hideByLongPress(SdlStage& stage) {
  longPress(stage, 800, 450);
}
void showByClick(SdlStage& stage) {
  stage.click(800, 450);
}
void showByTap(SdlStage& stage) {
  fingerTap(stage, 800, 450);
}
void showBySpace(SdlStage& stage) {
  keyDown(stage, SDLK_SPACE);
}

INSTANTIATE_TEST_SUITE_P(Window, HiddenTextBox,
                         testing::Values(HideCase{"HThenClick", hideByH, showByClick},
                                         HideCase{"MiddleClickThenClick", hideByMiddleClick, showByClick},
                                         HideCase{"LongPressThenTap", hideByLongPress, showByTap},
                                         HideCase{"LongPressThenSpace", hideByLongPress, showBySpace},
                                         HideCase{"MiddleClickThenTap", hideByMiddleClick, showByTap}),
                         [](const auto& info) { return std::string(info.param.name); });

// A movie: a click or tap anywhere presses its skip control, and nothing while that is off.
TEST(SdlInput, AClickAnywhereOnAMovieSkipsIt) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Film", "size": [1600, 900], "movie": {"caption": "映像", "length": 10}},
    {"name": "Skip", "position": [680, 390], "size": [200, 80], "image": {}, "button": {"handler": "BTN.PvSkip"}}]})");
  auto& skip = stage.program->state().PV.SkipF;
  stage.click(300, 700);
  EXPECT_TRUE(skip);
  skip = false;
  fingerTap(stage, 800, 450);
  EXPECT_TRUE(skip);
  skip = false;
  stage.engine().find("Skip")->setActive(false);
  stage.frames(1);
  stage.click(300, 700);
  fingerTap(stage, 800, 450);
  keyDown(stage, SDLK_ESCAPE);
  EXPECT_FALSE(skip);
  platform::GameObject* question = stage.engine().find("QuitQuestion");
  EXPECT_TRUE(question == nullptr || !question->activeInHierarchy()) << "Escape on a movie never asks";
}

// The bundled gallery: a click on an unlocked thumbnail opens its picture over the whole window; a
// click, a right click or Escape puts it away, and only that.
TEST(SdlInput, AGalleryPictureOpensFullScreenAndClosesByClickRightClickOrEscape) {
  SdlStage stage;
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  stage.start(options);
  stage.engine().store().setInt("MTRDay", 5);
  stage.program->state().Gallary.PageInt = 1;
  stage.engine().loadScene("Gallary");
  stage.frames(2);
  auto open = [&] {
    platform::GameObject* picture = stage.engine().find("GallaryPictureShown");
    return picture != nullptr && picture->activeInHierarchy();
  };
  const auto closers = std::vector<void (*)(SdlStage&)>{
      [](SdlStage& s) { s.click(100, 100); },
      [](SdlStage& s) { mouseUp(s, SDL_BUTTON_RIGHT); },
      [](SdlStage& s) { keyDown(s, SDLK_ESCAPE); },
  };
  for (auto close : closers) {
    stage.click(510, 300);  // the first place, at canvas (-290, 150)
    ASSERT_TRUE(open());
    stage.frames(1);
    close(stage);
    EXPECT_FALSE(open());
    stage.frames(1);
    EXPECT_EQ(stage.engine().sceneName(), "Gallary");
    EXPECT_FALSE(stage.program->state().Title.EndF);
    EXPECT_EQ(stage.program->state().Gallary.PageInt, 1);
  }
}

// The window hands the 操作 page the keys beyond the game's own, and a key with Ctrl only to be refused;
// the quick menu's buttons are where the window draws them.
class WindowReading : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::FixtureBook book;
    book.row(1, 40, {{"MainText", "一"}});
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.book = book.write(stage.content.dir());
    options.startScene = "MainMTR";
    stage.start(options);
    stage.frames(2);
  }
  void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    stage.send(e);
  }
  bool on(const std::string& name) {
    platform::GameObject* o = stage.engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    return platform::utf16ToUtf8(stage.engine().find(name)->getComponent<platform::TextLabel>()->text);
  }
  reading::ReadingAids& aids() { return stage.program->reading(); }

  SdlStage stage;
};

TEST_F(WindowReading, TheControlsPageTakesAnFKeyAndRefusesOneWithCtrl) {
  aids().openPreferences();
  aids().openControls();
  aids().waitForKey("history");
  key(SDLK_w, KMOD_LCTRL);
  EXPECT_EQ(text("ControlsMessage"), "Ctrl と一緒に押すキーは選べません");
  EXPECT_TRUE(aids().preferences().keys.empty());
  aids().waitForKey("history");
  key(SDLK_F2);
  EXPECT_EQ(aids().preferences().keys, (std::map<std::string, std::string>{{"history", "f2"}}));
  aids().closePreferences();
  key(SDLK_F2);
  EXPECT_TRUE(on("HistoryPanel"));
}

TEST_F(WindowReading, AClickOnTheQuickMenusHistoryOpensTheHistory) {
  stage.frames(1);
  stage.click(800 + 95, 450 + 400);
  EXPECT_TRUE(on("HistoryPanel"));
}

}  // namespace
}  // namespace sdl_testing
