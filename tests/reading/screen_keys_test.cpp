// Off the story pages the habitual keys and taps press the screen's own controls, as a script drives
// them: a movie's skip control, the gallery's picture, the way back of the gallery and the flower
// screen. Escape never quits without asking.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "platform/image.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/param_names.h"
#include "support/temp_content.h"

namespace {

// The fixture under the tests below. session and runner stay empty until start(), or the test
// itself, builds them. The runner is made from *session, so it is declared after it and destroyed
// before it. The tests look at the engine and the state directly, and none of them reads what the
// runner wrote to out.
class Screens : public testing::Test {
 protected:
  std::unique_ptr<runner::HeadlessSession> session;
  std::optional<runner::ScriptRunner> runner;
  std::ostringstream out;

  // The bundled game from `scene`, after `setUp` (set and store lines) and one frame.
  void start(const std::string& scene, const std::string& setUp = "") {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    options.startScene = scene;
    session = std::make_unique<runner::HeadlessSession>(options);
    runner.emplace(*session, 1.0 / 60.0, out);
    // The setUp lines run before the first frame, so that frame already sees their values. With
    // the default setUp the script begins with a blank line, which the runner is handed like any
    // other.
    run(setUp + "\nframes 1");
  }
  // Feeds the script line by line to the one runner, so a later call goes on from where the last
  // one stopped.
  void run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) runner->execute(line);
  }
  // False both for an object that does not exist and for one that is there but not active. A test
  // that expects false can't tell the two apart.
  bool on(const std::string& name) {
    platform::GameObject* o = session->engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // The question being on the screen is not yet a quit: runner->quitRequested() becomes true only
  // once the question is answered with Reading.Quit, as the last test shows.
  bool quitAsked() { return on("QuitQuestion"); }
  state::ProcessState& state() { return session->state(); }
  const std::string& scene() { return session->engine().sceneName(); }
};

// --- movies ----------------------------------------------------------------------------------------------

struct MovieCase {
  const char* screen;
  const char* setUp;
  const char* input;
  const char* after;  // the scene the skip leads to
  int row;            // Main.I there
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MovieCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MovieCase& c, std::ostream* out) {
  *out << c.screen << ": " << c.input;
}

// Screens already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MovieSkip : public Screens, public testing::WithParamInterface<MovieCase> {};

TEST_P(MovieSkip, ATapAnywhereSpaceEnterAndEscapePressTheSkipControl) {
  const MovieCase& c = GetParam();
  start(c.screen, c.setUp);
  // Makes sure the movie is still on after the first frame, so that the scene found later is the
  // work of the input.
  ASSERT_EQ(scene(), c.screen);
  run(std::string(c.input) + "\nframes 3");
  EXPECT_FALSE(runner->quitRequested());
  EXPECT_FALSE(quitAsked());
  EXPECT_EQ(scene(), c.after);
  EXPECT_EQ(state().Main.I, c.row);
}

// An ending of MTR's true fourth day from row 500: the story resumes two rows on.
constexpr const char* kEnding = "set Title.MTRInt 6\nset Main.I 500";

// Test names must be unique and made of letters, digits and underscores. The screen is part of the
// name because "key escape" occurs for both movies, and paramName takes care of inputs such as
// "tap -300 -200".
INSTANTIATE_TEST_SUITE_P(OpeningAndRouteMovie, MovieSkip,
                         testing::Values(MovieCase{"Opening", "", "key escape", "Title", 0},
                                         MovieCase{"Opening", "", "key space", "Title", 0},
                                         MovieCase{"Opening", "", "key enter", "Title", 0},
                                         MovieCase{"Opening", "", "tap -300 -200", "Title", 0},
                                         MovieCase{"Opening", "", "tap 680 390", "Title", 0},
                                         MovieCase{"MovieR", kEnding, "key escape", "MainMTR", 502},
                                         MovieCase{"MovieR", kEnding, "key space", "MainMTR", 502},
                                         MovieCase{"MovieR", kEnding, "key enter", "MainMTR", 502},
                                         MovieCase{"MovieR", kEnding, "tap 0 0", "MainMTR", 502}),
                         [](const auto& info) {
                           return testing_support::paramName(std::string(info.param.screen) + " " +
                                                             info.param.input);
                         });

TEST_F(Screens, AMovieWhoseSkipControlIsOffIsLeftAloneByEveryKeyAndTap) {
  start("MovieR", kEnding);
  // Switched off after the scene's first frame, so the movie runs on with no control for the keys
  // to press.
  session->engine().find("PvSkipButton")->setActive(false);
  run("key escape\nkey space\nkey enter\ntap 0 0\ntap 680 390\nframes 3");
  EXPECT_FALSE(runner->quitRequested());
  EXPECT_FALSE(quitAsked());
  // The flag is checked as well as the scene: a key must not ask for the skip behind the back of
  // the control that is off.
  EXPECT_FALSE(state().PV.SkipF);
  EXPECT_EQ(scene(), "MovieR");
}

// --- the gallery and the flower screen ---------------------------------------------------------------------

TEST_F(Screens, EscapeOnTheGalleryReturnsToTheTitleKeepingItsPage) {
  // The page is set on the title and the gallery loaded from there, so page 3 has to survive both
  // the way in and the way back.
  start("Title", "set Gallary.PageInt 3");
  run("load Gallary\nframes 1\nkey escape");
  EXPECT_FALSE(runner->quitRequested());
  EXPECT_EQ(state().Gallary.PageInt, 3) << "Escape is the way back, not the previous page";
  // The change of scene takes a while after the press, so the title is looked for only after 1.6
  // s.
  run("wait 1.6");
  EXPECT_EQ(scene(), "Title");
  EXPECT_FALSE(quitAsked());
  EXPECT_EQ(state().Gallary.PageInt, 3);
}

TEST_F(Screens, EscapeOnTheFlowerScreenReturnsToTheTitle) {
  start("Hana");
  run("key escape");
  EXPECT_FALSE(runner->quitRequested());
  // The press sets EndF at once, while the scene changes later. The gallery picture test relies on
  // this too: EndF still false there means that the way back was not taken.
  EXPECT_TRUE(state().Title.EndF);
  run("wait 1.6");
  EXPECT_EQ(scene(), "Title");
  EXPECT_FALSE(quitAsked());
}

// Page 1 with MTR's fifth day reached: all four of its pictures unlocked.
constexpr const char* kFirstPageOpen = "store MTRDay 5\nset Gallary.PageInt 1";

struct PictureCase {
  const char* name;
  const char* close;
};

class GalleryPicture : public Screens, public testing::WithParamInterface<PictureCase> {};

TEST_P(GalleryPicture, ATapOnAThumbnailOpensItsPictureFullScreenUntilClosed) {
  start("Gallary", kFirstPageOpen);
  run("tap 290 150");  // the second place: cgMTR02
  // An ASSERT, since the lines below use the object without checking the pointer.
  ASSERT_TRUE(on("GallaryPictureShown"));
  platform::GameObject* shown = session->engine().find("GallaryPictureShown");
  EXPECT_EQ(shown->getComponent<platform::Image>()->picture, "cgMTR02");
  EXPECT_EQ(shown->rect.size, (platform::Vec2{1600, 900}));
  run("key space\nkey enter\nwheel -1");  // none of them goes past the picture
  EXPECT_TRUE(on("GallaryPictureShown"));
  EXPECT_EQ(state().Gallary.PageInt, 1);

  // One of the two closing taps lies over the previous page control. The picture has to take it
  // for itself: had the control got it as well, PageInt would not still be 1.
  run(GetParam().close);
  EXPECT_FALSE(on("GallaryPictureShown"));
  EXPECT_FALSE(state().Title.EndF) << "closing the picture is all the press does";
  EXPECT_FALSE(quitAsked());
  // One more frame, so that a change of scene or page set off by the closing press would show.
  run("frames 1");
  EXPECT_EQ(scene(), "Gallary");
  EXPECT_EQ(state().Gallary.PageInt, 1);
  for (const char* place : {"Open11", "Open12", "Open13", "Open14"}) EXPECT_TRUE(on(place)) << place;
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, GalleryPicture,
                         testing::Values(PictureCase{"TapOverThePreviousPageControl", "tap -560 -395"},
                                         PictureCase{"Escape", "key escape"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, ALockedPlaceOpensNothing) {
  start("Gallary", "set Gallary.PageInt 1");
  ASSERT_TRUE(on("Close12"));
  // The same tap that opens cgMTR02 when MTRDay is 5. Here nothing was stored, so only the lock
  // makes the difference.
  run("tap 290 150");
  EXPECT_FALSE(on("GallaryPictureShown"));
}

// --- elsewhere
// ----------------------------------------------------------------------------------------------

TEST_F(Screens, EscapeWhereNoControlFitsAsksAsTheTitleDoes) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [{"name": "Picture", "image": {"style": "background"}}]})");
  // start() is not used because it ties the session to the bundled content. This scene has nothing
  // but a background picture, hence no control for Escape to press.
  game::ProgramOptions options;
  options.contentDir = content.dir();
  session = std::make_unique<runner::HeadlessSession>(options);
  runner.emplace(*session, 1.0 / 60.0, out);
  run("frames 1\nkey escape\nframes 1");
  EXPECT_FALSE(runner->quitRequested());
  EXPECT_TRUE(quitAsked());
  run("key escape");  // no
  EXPECT_FALSE(quitAsked());
  // The first Escape asked and the second answered no, so this one asks anew and Quit answers yes.
  run("key escape\npress Reading.Quit");
  EXPECT_TRUE(runner->quitRequested());
}

}  // namespace
