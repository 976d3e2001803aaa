// The title screen: its one-time reminder and review, the chapter buttons and title it shows, and how
// it leaves for the destination a button chose.
#include "title/title_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "runner/headless_session.h"
#include "support/story_session.h"
#include "support/temp_content.h"

namespace {

using testing_support::FixtureBook;
using testing_support::StorySession;

// The title on the bundled content, after its first frame; `before` runs ahead of it, as the
// progress and selection the title finds when it starts.
std::unique_ptr<StorySession> titleScreen(const std::function<void(StorySession&)>& before = {}) {
  auto story = std::make_unique<StorySession>(FixtureBook(), "Title");
  // Whatever the title reads in its first frame must be in place by now; a value set after this
  // call comes too late for the start.
  if (before) before(*story);
  story->frames(1);
  return story;
}

// Starts the title a second time in the same session, so the store and the recorded services carry
// over and once-only behaviour can be checked.
void reload(StorySession& story) {
  story.engine().loadScene("Title");
  story.frames(1);
}

const title::Title& titleComponent(StorySession& story) {
  return *story.engine().scene()->findAny("Title")->getComponent<title::Title>();
}

// The instance is looked up anew on each call and must exist: it is null after leaving for a
// chapter.
platform::AudioSource& liveMusic(platform::Engine& engine) {
  return *effects::Sound::Instance(engine)->gameObject().getComponent<platform::AudioSource>();
}

TEST(TitleScreen, TheFirstStartSchedulesOneReminderForADayLater) {
  auto story = titleScreen();
  auto& services = story->session().services();
  ASSERT_EQ(services.notifications.size(), 1u);
  EXPECT_EQ(services.notifications[0].delaySeconds, 86400);
  EXPECT_EQ(services.notifications[0].title, "ヤミツバキ");
  EXPECT_EQ(services.notifications[0].body, "特上のヤミ成分を補給できましたか？");
  EXPECT_TRUE(services.notificationsInitialized);
  EXPECT_EQ(story->engine().store().getInt("PushF", 0), 1);

  // PushF is already 1 in the store, so the second start adds nothing and the count stays at one.
  reload(*story);
  EXPECT_EQ(services.notifications.size(), 1u);
}

TEST(TitleScreen, StartingForgetsTheRouteInProgressAndFadesIn) {
  auto story = titleScreen([](StorySession& s) {
    s.state().Title.ProBool = true;
    s.state().Title.MEKInt = 3;
    s.state().Title.GRDInt = 1;
    s.state().Main.I = 250;
    s.state().Main.RootInt = 3;
  });
  // The setup left values in several of these fields before the first frame, so the zeros below
  // show a reset and not just untouched defaults.
  const auto& title = story->state().Title;
  EXPECT_FALSE(title.ProBool);
  for (int value : {title.MTRInt, title.MHMInt, title.MEKInt, title.AYMInt, title.NNNInt, title.TEAInt,
                    title.YKMInt, title.GRDInt})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(story->state().Main.I, 0);
  EXPECT_EQ(story->state().Main.RootInt, 0);
  EXPECT_TRUE(story->on("StartFade"));
  EXPECT_FALSE(story->on("EndFade"));
}

// The progress stored for one route, and the suffixes of its later day buttons expected to be on.
struct ButtonsCase {
  const char* route;
  int day;
  bool trueEnding;
  std::set<std::string> shown;
};

class TitleChapterButtons : public testing::TestWithParam<ButtonsCase> {};

TEST_P(TitleChapterButtons, ShowWhatTheStoreHasUnlocked) {
  const ButtonsCase& c = GetParam();
  auto story = titleScreen([&](StorySession& s) {
    // The keys are built from the route: MTR gives "MTRDay" for the day reached and "MTRDayT" for
    // the true ending.
    s.engine().store().setInt(std::string(c.route) + "Day", c.day);
    s.engine().store().setBool(std::string(c.route) + "DayT", c.trueEnding);
  });
  // All five routes are looked at although one has progress, so an unlock leaking into another
  // route fails too. The first day's button is on regardless.
  for (std::string route : {"MTR", "MHM", "MEK", "AYM", "NNN"}) {
    EXPECT_TRUE(story->on(route + "1Day"));
    for (std::string day : {"Day2", "Day3", "Day4", "Day4B", "Day4T"})
      EXPECT_EQ(story->on(route + day), route == c.route && c.shown.contains(day)) << route << day;
  }
}

// Day4B takes day 5, and Day4T takes the true ending as well as day 4: MTR at 4 shows Day4T but no
// Day4B, while MHM at 3 with the true ending shows neither.
INSTANTIATE_TEST_SUITE_P(Unlocks, TitleChapterButtons,
                         testing::Values(ButtonsCase{"MTR", 1, false, {}}, ButtonsCase{"AYM", 1, true, {}},
                                         ButtonsCase{"MTR", 4, true, {"Day2", "Day3", "Day4", "Day4T"}},
                                         ButtonsCase{"MHM", 3, true, {"Day2", "Day3"}},
                                         ButtonsCase{"NNN", 5, false, {"Day2", "Day3", "Day4", "Day4B"}},
                                         ButtonsCase{
                                             "MEK", 5, true, {"Day2", "Day3", "Day4", "Day4B", "Day4T"}}),
                         [](const auto& info) {
                           // The inner parentheses make a std::string first; route is a plain
                           // character pointer and could not be added to the literal "Day".
                           return info.param.route + ("Day" + std::to_string(info.param.day)) +
                                  (info.param.trueEnding ? "_TrueEnding" : "");
                         });

TEST(TitleScreen, TheClearedHiddenRouteChangesThePictureAndTheMusic) {
  // Each pass builds its own session, so the flag of one cannot reach the other.
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "not cleared");
    auto story = titleScreen([&](StorySession& s) { s.engine().store().setBool("GRDDayF", cleared); });
    EXPECT_EQ(story->on("Title1"), !cleared);
    EXPECT_EQ(story->on("Title2"), cleared);
    ASSERT_NE(effects::Sound::Instance(story->engine()), nullptr);
    EXPECT_EQ(effects::Sound::Instance(story->engine())->gameObject().name(), cleared ? "BGM2" : "BGM1");
  }
}

// What the recorded review service is told to do, and how many requests and launches it should
// have counted by the end.
struct ReviewCase {
  const char* what;
  bool trueEnding;
  bool failing;
  int requests;
  int launched;
};

class TitleReview : public testing::TestWithParam<ReviewCase> {};

TEST_P(TitleReview, IsAskedForOnceAfterATrueEndingWhateverItComesTo) {
  const ReviewCase& c = GetParam();
  auto story = titleScreen([&](StorySession& s) {
    s.engine().store().setBool("NNNDayT", c.trueEnding);
    // The request starts in the title's first frame, so the failure has to be arranged before it.
    s.session().services().recordedReview().failReviewRequests = c.failing;
  });
  const auto& review = story->session().services().recordedReview();
  EXPECT_EQ(review.requests, c.requests);
  // The attempt is what gets stored: a failing request also leaves ReviewInt at 1, with nothing
  // launched.
  EXPECT_EQ(story->engine().store().getInt("ReviewInt", 0), c.requests);
  EXPECT_EQ(titleComponent(*story).reviewRequest().running(), c.requests == 1);

  // The request spans several frames; it is still running after the first and has ended after
  // these three, granted or not.
  story->frames(3);
  EXPECT_EQ(review.launched, c.launched);
  EXPECT_FALSE(titleComponent(*story).reviewRequest().running());

  // A reload would ask again if the stored count were not heeded, so both totals must stand still.
  reload(*story);
  story->frames(3);
  EXPECT_EQ(review.requests, c.requests);
  EXPECT_EQ(review.launched, c.launched);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleReview,
                         testing::Values(ReviewCase{"NoTrueEnding", false, false, 0, 0},
                                         ReviewCase{"Granted", true, false, 1, 1},
                                         ReviewCase{"RequestFails", true, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TitleLeaving, AChapterFadesTheMusicOutOnceAndOpensTheRouteAfterOneAndAHalfSeconds) {
  auto story = titleScreen();
  platform::AudioSource& music = liveMusic(story->engine());
  story->state().Title.EndF = true;
  story->state().Title.MTRInt = 2;

  story->frames(1, 0.25);
  EXPECT_TRUE(story->on("EndFade"));
  // Four quarter frames make 1.0 s of the 2-second fade. The expected volume is 1 - 0.125 = 0.875,
  // where a linear fade would be at 0.5.
  story->frames(3, 0.25);
  EXPECT_NEAR(music.volume, 1.0 - 0.5 * 0.5 * 0.5, 1e-4);  // one 2-second fade, halfway through its time

  // This is the fifth quarter, 1.25 s in, and the title must still be there; the sixth reaches 1.5
  // s and opens the chapter.
  story->quarterFrames(1);
  EXPECT_EQ(story->engine().sceneName(), "Title");
  story->quarterFrames(1);
  EXPECT_EQ(story->engine().sceneName(), "MainMTR");
  EXPECT_FALSE(story->state().Title.EndF);
  // The title's music goes with its scene, so the reference taken above must not be used from here
  // on.
  EXPECT_EQ(effects::Sound::Instance(story->engine()), nullptr);
}

TEST(TitleLeaving, WithNowhereChosenItClearsItselfAndTheScreenComesBack) {
  auto story = titleScreen();
  // A weak pointer does not keep the object alive, so it expires if the scene is replaced. The
  // scene name alone could not show that, being "Title" either way.
  std::weak_ptr<platform::GameObject> picture = story->engine().scene()->findAny("Title1")->weak_from_this();
  story->state().Title.EndF = true;
  story->quarterFrames(5);
  EXPECT_TRUE(story->state().Title.EndF);
  story->quarterFrames(1);
  EXPECT_FALSE(story->state().Title.EndF);
  EXPECT_FALSE(picture.expired()) << "the title was loaded again";
  EXPECT_FALSE(story->on("EndFade"));
  // The fade-out had already lowered the music, so full volume here means it was put back.
  EXPECT_FLOAT_EQ(liveMusic(story->engine()).volume, 1.0f);

  // A choice made afterwards still waits for a whole fade-out.
  story->state().Title.EndF = true;
  story->state().Title.MHMInt = 3;
  // Time left over from the first leaving would open the chapter early; five quarters without a
  // change show that the count began again at zero.
  story->quarterFrames(5);
  EXPECT_EQ(story->engine().sceneName(), "Title");
  story->quarterFrames(1);
  EXPECT_EQ(story->engine().sceneName(), "MainMHM");
}

// The flag is a pointer to member, which lets one test body set and check either choice.
struct ExtrasCase {
  bool state::TitleStatics::*flag;
  const char* scene;
};

class TitleToExtras : public testing::TestWithParam<ExtrasCase> {};

// On a copy of the bundled content whose flower screen and gallery are stand-ins: what they do
// once open is theirs to test.
TEST_P(TitleToExtras, OpensTheScreenAfterTheFadeOutWithTheMusicPlayingOn) {
  const ExtrasCase& c = GetParam();
  testing_support::TempContent content;
  // The copy comes before the two scenes below, which it would otherwise overwrite. Overwriting
  // has to be allowed because the folder already holds a settings.json of its own.
  std::filesystem::copy(
      YAMI_CONTENT_DIR, content.dir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  content.scene("Hana", R"({"objects": []})");
  content.scene("Gallary", R"({"objects": []})");
  game::ProgramOptions options;
  options.contentDir = content.dir();
  options.startScene = "Title";
  runner::HeadlessSession session(options);
  session.frames(1);
  auto& title = session.state().Title;
  title.EndF = true;
  title.*c.flag = true;

  // The same steps as quarterFrames, written out because this test runs a plain session on its own
  // content: 1.25 s and no change, then the sixth quarter.
  session.frames(5, 0.25);
  session.frames(1, 0.0);
  EXPECT_EQ(session.engine().sceneName(), "Title");
  session.frames(1, 0.25);
  session.frames(1, 0.0);
  EXPECT_EQ(session.engine().sceneName(), c.scene);
  EXPECT_FALSE(title.EndF);
  EXPECT_FALSE(title.*c.flag);
  // Unlike leaving for a chapter, the sound instance survives the change of scene and plays at
  // full volume.
  ASSERT_NE(effects::Sound::Instance(session.engine()), nullptr);
  EXPECT_FLOAT_EQ(liveMusic(session.engine()).volume, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FlowerScreenAndGallery, TitleToExtras,
                         testing::Values(ExtrasCase{&state::TitleStatics::HanaF, "Hana"},
                                         ExtrasCase{&state::TitleStatics::GallaryF, "Gallary"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
