// The movie between two parts of the story: which movie "MovieR" shows, when it leaves and for where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "scenario/routes.h"
#include "support/story_session.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// 64 is a power of two, so 1/64 is exact in binary: 64 steps add up to exactly one second and no
// rounding drifts in over 135 seconds. The tests below name single frames and would miss by one
// with a step such as 1/60.
constexpr int kFramesPerSecond = 64;
constexpr double kDt = 1.0 / kFramesPerSecond;

// Frames of "MovieR" after `s` seconds. The frame that runs one timer out already counts for the timer
// that follows it, so each later step of a chain lands a frame early; a scene load asked for in one frame
// shows in the next.
constexpr int second(int s) {
  // For example, second(95) is frame 6080.
  return s * kFramesPerSecond;
}

// moviesOn() looks only for these names, so a movie object that is not listed here could be on
// without a test noticing.
constexpr std::array<const char*, 17> kMovies = {"MTROP", "MTRED", "MTROP2", "MHMOP",  "MHMED", "MHMOP2",
                                                 "MEKOP", "MEKED", "MEKOP2", "AYMOP",  "AYMED", "AYMOP2",
                                                 "NNNOP", "NNNED", "NNNOP2", "GRDED2", "MEKEN"};

class PVTest : public testing::Test {
 protected:
  // The prologue's last page starts BGM03 and hands over with "GoMain"; `route` is the chosen route.
  void afterPrologue(int route) {
    // Row 0 of route 0 is the only row the prologue needs here, as the same page both starts the
    // music and hands over.
    FixtureBook book;
    book.row(0, 0, {{"BGM", 3}, {"Else", "GoMain"}});
    begin(book, "MainElse", [route](state::ProcessState& s) {
      // ProBool makes the prologue come before any chosen route. The chapter value set next picks
      // the route that is entered once the movie is over.
      s.Title.ProBool = true;
      s.Title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
    });
  }

  // Page `row` of `route`, read at chapter value `chapter`, starts BGM03 and hands over with "ED".
  void afterEnding(int route, int chapter, int row) {
    FixtureBook book;
    book.row(route, row, {{"BGM", 3}, {"ManageScene", "ED"}});
    begin(book, std::string(scenario::sceneOfRoute(route)), [=](state::ProcessState& s) {
      s.Title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = chapter;
      // The row must not be 0: a page with a row already set keeps it, while row 0 counts as a
      // fresh entry and is replaced by the chapter's first row.
      s.Main.I = row;
    });
  }

  // Runs until "MovieR" has run `frame` frames (or would have, once it has been left).
  void at(int frame) {
    // The argument is a frame number counted from the movie's start, not a number of frames to
    // run, so calls within one test must go forward. After at(6079), at(6080) runs a single frame.
    story_->frames(frame - frame_, kDt);
    frame_ = frame;
  }
  // The press does not move frame_ on, so each test follows it with at() to run the frames in
  // which the skip acts.
  void skip() { story_->press("BTN.PvSkip"); }

  bool on(const std::string& name) { return story_->on(name); }
  std::string scene() { return story_->engine().sceneName(); }
  int row() { return story_->state().Main.I; }
  // Gives the name of the object that holds the live music player, or an empty string when there
  // is no player.
  std::string livePlayer() {
    auto* live = effects::Sound::Instance(story_->engine());
    return live ? live->gameObject().name() : "";
  }
  // Needs a current scene with an object "BGM" that carries an AudioSource. The tests call it only
  // while "MovieR" is showing.
  float sceneMusicVolume() {
    return story_->engine().scene()->findAny("BGM")->getComponent<platform::AudioSource>()->volume;
  }
  // The names come back in the order of kMovies, not in the order the movies were switched on.
  std::vector<std::string> moviesOn() {
    std::vector<std::string> names;
    for (const char* movie : kMovies)
      if (on(movie)) names.emplace_back(movie);
    return names;
  }
  // Lists every sound the engine is playing, so it also catches music that goes on without being
  // the live player.
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (auto* source : story_->engine().playingSounds()) names.push_back(source->gameObject().name());
    return names;
  }

  // Empty until afterPrologue() or afterEnding() has run; every other helper depends on it.
  std::unique_ptr<StorySession> story_;

 private:
  void begin(const FixtureBook& book, const std::string& storyScene,
             const std::function<void(state::ProcessState&)>& setup) {
    // The order matters: the state has to be set before the first frame, because that frame enters
    // the route and presents the row. It must leave the story scene showing with BGM03 live, or
    // later checks on the music would prove nothing. The count then restarts, so the next frame is
    // frame 1 of "MovieR".
    story_ = std::make_unique<StorySession>(book, storyScene);
    setup(story_->state());
    story_->frames(1, kDt);
    ASSERT_EQ(scene(), storyScene);
    ASSERT_EQ(livePlayer(), "BGM03");
    frame_ = 0;
    at(1);
    ASSERT_EQ(scene(), "MovieR");
  }

  int frame_ = 0;
};

// Three timers of 95, 3 and 2 seconds run one after the other. The second part shows at frame
// 6080, the fade at 6080 + 192 - 1 = 6271, and the load is asked for at 6271 + 128 - 1 = 6398, so
// the route scene shows at 6399, which is second(100) - 1.
TEST_F(PVTest, AfterThePrologueTheOpeningPlaysInTwoPartsAndEntersTheRouteAtItsFirstRow) {
  afterPrologue(4);
  EXPECT_THAT(moviesOn(), testing::ElementsAre("AYMOP"));
  EXPECT_TRUE(on("S"));
  EXPECT_TRUE(on("BGM"));
  EXPECT_FALSE(on("E"));

  at(second(95) - 1);
  EXPECT_FALSE(on("AYMOP2"));
  at(second(95));
  EXPECT_TRUE(on("AYMOP2"));

  at(second(98) - 2);
  EXPECT_FALSE(on("E"));
  EXPECT_FLOAT_EQ(sceneMusicVolume(), 1.0f);
  at(second(98) - 1);
  EXPECT_TRUE(on("E"));
  // The fade finds its music by the name "BGM": while this scene's own music plays, that is the one.
  EXPECT_LT(sceneMusicVolume(), 1.0f);

  at(second(100) - 3);
  EXPECT_EQ(scene(), "MovieR");
  // The story's player has lasted through the whole opening, silent or not, and goes only with the
  // change to the route.
  EXPECT_EQ(livePlayer(), "BGM03");
  at(second(100) - 1);
  EXPECT_EQ(scene(), "MainAYM");
  EXPECT_EQ(row(), 0);
  EXPECT_EQ(livePlayer(), "");
  EXPECT_THAT(playing(), testing::IsEmpty());
}

struct OpeningCase {
  int route;
  const char* opening;
  const char* secondPart;
  const char* routeScene;
};

// PVTest is already a testing::Test, so only the parameter interface is added; plain and
// parameterised tests can then share its helpers.
class PVOpening : public PVTest, public testing::WithParamInterface<OpeningCase> {};

// Skipping at 95 seconds covers the moment when both parts are on and the timers for the fade and
// the exit are still to run.
TEST_P(PVOpening, ASkipEntersTheRouteAtItsFirstRowAtOnce) {
  auto [route, opening, secondPart, routeScene] = GetParam();
  afterPrologue(route);
  EXPECT_THAT(moviesOn(), testing::ElementsAre(opening));
  at(second(95));
  EXPECT_THAT(moviesOn(), testing::UnorderedElementsAre(opening, secondPart));

  skip();
  at(second(95) + 1);
  // The frame that acts on the press also clears the flag, and the scene asked for in it shows one
  // frame later.
  EXPECT_FALSE(story_->state().PV.SkipF);
  at(second(95) + 2);
  EXPECT_EQ(scene(), routeScene);
  EXPECT_EQ(row(), 0);
  EXPECT_EQ(livePlayer(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryHeroineRoute, PVOpening,
                         testing::Values(OpeningCase{1, "MTROP", "MTROP2", "MainMTR"},
                                         OpeningCase{2, "MHMOP", "MHMOP2", "MainMHM"},
                                         OpeningCase{3, "MEKOP", "MEKOP2", "MainMEK"},
                                         OpeningCase{4, "AYMOP", "AYMOP2", "MainAYM"},
                                         OpeningCase{5, "NNNOP", "NNNOP2", "MainNNN"}),
                         [](const auto& info) { return std::string(info.param.opening); });

// The story resumes two rows on in routes 1, 2, 4 and 5 (520 to 522) but one row on in route 3
// (450 to 451).
struct EndingCase {
  int route;
  int chapter;
  int row;
  const char* movie;  // none: nothing is shown, but the ending still runs
  int resumesAt;
  const char* routeScene;
};

class PVEnding : public PVTest, public testing::WithParamInterface<EndingCase> {
 protected:
  void expectResumed() {
    const EndingCase& c = GetParam();
    EXPECT_EQ(scene(), c.routeScene);
    EXPECT_EQ(row(), c.resumesAt);
    EXPECT_EQ(livePlayer(), "BGM03");  // an ending leaves the story's music alone
  }
};

// This ending has a single timer: it runs out at frame 8640, the row moves, and the story scene
// shows at 8641.
TEST_P(PVEnding, ResumesTheStoryAfter135Seconds) {
  const EndingCase& c = GetParam();
  afterEnding(c.route, c.chapter, c.row);
  if (c.movie != nullptr)
    EXPECT_THAT(moviesOn(), testing::ElementsAre(c.movie));
  else
    EXPECT_THAT(moviesOn(), testing::IsEmpty());
  EXPECT_TRUE(on("BGM"));

  at(second(135) - 1);
  EXPECT_EQ(scene(), "MovieR");
  EXPECT_EQ(row(), c.row);
  at(second(135) + 1);
  expectResumed();
}

TEST_P(PVEnding, ASkipResumesTheStoryAtOnce) {
  const EndingCase& c = GetParam();
  afterEnding(c.route, c.chapter, c.row);
  at(second(30));
  skip();
  at(second(30) + 2);
  expectResumed();
}

// The press and the end of the timer meet in frame 8640. Each alone would move the row, so
// handling both would take route 1 from 520 to 524 instead of 522.
TEST_P(PVEnding, ASkipInTheFrameTheMovieEndsMovesTheRowOnce) {
  const EndingCase& c = GetParam();
  afterEnding(c.route, c.chapter, c.row);
  at(second(135) - 1);
  skip();
  at(second(135));
  EXPECT_FALSE(story_->state().PV.SkipF);
  at(second(135) + 1);
  expectResumed();
}

// Row and chapter have to agree, because entering the route works the chapter out again from the
// row: in route 1, row 520 lies in chapter 6 and row 150 in chapter 2. The two cases without a
// movie run the same tests, so the timing and the skip do not depend on a picture.
INSTANTIATE_TEST_SUITE_P(EveryHeroineRoute, PVEnding,
                         testing::Values(EndingCase{1, 6, 520, "MTRED", 522, "MainMTR"},
                                         EndingCase{2, 4, 300, "MHMED", 302, "MainMHM"},
                                         EndingCase{3, 5, 450, "MEKED", 451, "MainMEK"},
                                         EndingCase{4, 7, 610, "AYMED", 612, "MainAYM"},
                                         EndingCase{5, 5, 400, "NNNED", 402, "MainNNN"},
                                         EndingCase{1, 2, 150, nullptr, 152, "MainMTR"},
                                         EndingCase{3, 3, 300, nullptr, 301, "MainMEK"}),
                         [](const auto& info) {
                           const EndingCase& c = info.param;
                           // Routes 1 and 3 appear twice, so the chapter is needed to keep the
                           // test names unique.
                           return std::string(scenario::kRoutes[static_cast<std::size_t>(c.route)].code) +
                                  "Chapter" + std::to_string(c.chapter);
                         });

// Row 450 of the same route and chapter shows "MEKED", so here it is the row that picks the movie.
// This one lasts 25 seconds and, unlike the other endings that return to the story, ends the
// story's music on leaving.
TEST_F(PVTest, MoekosRow474ShowsHerSpecialMovieAndReturnsToTheNextRowWithoutMusic) {
  afterEnding(3, 5, 474);
  EXPECT_THAT(moviesOn(), testing::ElementsAre("MEKEN"));
  EXPECT_FALSE(on("BGM"));

  at(second(25) - 1);
  EXPECT_EQ(scene(), "MovieR");
  EXPECT_EQ(livePlayer(), "BGM03");
  at(second(25) + 1);
  EXPECT_EQ(scene(), "MainMEK");
  EXPECT_EQ(row(), 475);
  EXPECT_EQ(livePlayer(), "");
  EXPECT_THAT(playing(), testing::IsEmpty());
}

TEST_F(PVTest, ASkipOfMoekosSpecialMovieReturnsToTheNextRowAtOnce) {
  afterEnding(3, 5, 474);
  at(second(5));
  skip();
  at(second(5) + 2);
  EXPECT_EQ(scene(), "MainMEK");
  EXPECT_EQ(row(), 475);
  EXPECT_EQ(livePlayer(), "");
}

// The fade begins at frame 8512 and is complete by second(135). The next timer, 3 seconds long,
// runs out a frame early at 8703, where the player is removed and the title is asked for; the
// title shows at 8704.
TEST_F(PVTest, TheHiddenRoutesEndingFadesItsMusicAfter133SecondsAndLeavesForTheTitle) {
  afterEnding(8, 1, 40);
  EXPECT_THAT(moviesOn(), testing::ElementsAre("GRDED2"));
  EXPECT_TRUE(on("BGM"));

  at(second(133) - 1);
  EXPECT_FLOAT_EQ(sceneMusicVolume(), 1.0f);
  at(second(133));
  EXPECT_LT(sceneMusicVolume(), 1.0f);
  at(second(135));
  EXPECT_FLOAT_EQ(sceneMusicVolume(), 0.0f);

  at(second(136) - 2);
  EXPECT_EQ(livePlayer(), "BGM03");
  at(second(136) - 1);
  EXPECT_EQ(scene(), "MovieR");
  EXPECT_EQ(livePlayer(), "");
  at(second(136));
  EXPECT_EQ(scene(), "Title");
  EXPECT_THAT(playing(), testing::Not(testing::Contains("BGM03")));  // the title brings its own music
}

// A skip at 20 seconds comes long before the fade would start, so leaving early must end the
// story's music without its help.
TEST_F(PVTest, ASkipOfTheHiddenRoutesEndingLeavesForTheTitleAtOnce) {
  afterEnding(8, 1, 40);
  at(second(20));
  skip();
  at(second(20) + 2);
  EXPECT_EQ(scene(), "Title");
  EXPECT_THAT(playing(), testing::Not(testing::Contains("BGM03")));
  EXPECT_FALSE(story_->state().PV.SkipF);
}

}  // namespace
