// The engine's lifecycle and frame order: every story behaviour rests on these rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/renderer.h"
#include "platform/scene_load_gate.h"
#include "support/engine_world.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EngineWorld;
using testing_support::Probe;

// Runs small scenes written as JSON through the engine and compares what happened, in order, with
// a list. Probe components log their lifecycle calls, and events hands over the lines gathered
// since it was last called, so a bare events call clears the log before the step under test. Loads
// and removals are only asked for by a call and carried out in a frame, which is why checks stand
// on both sides of frames. The tests after the fixture's build their own world, for presses during
// a load and for a gate that holds loads back.
class EngineTest : public testing::Test {
 protected:
  EngineWorld world;

  // loadScene only files the request; the frame carries it out and also runs the first starts and
  // updates. After this call the log therefore already holds awake, enable, start and update for
  // what is active.
  void start(const std::string& scene) {
    world.engine->loadScene(scene);
    world.frames(1);
  }
};

TEST_F(EngineTest, AwakeAndOnEnableRunInsideSetActiveAndStartIsDeferred) {
  world.content.scene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe"}]}]})");
  start("S");
  world.events();

  world.object("B").setActive(true);
  // No frame has run since setActive, so both calls were made before it returned.
  EXPECT_THAT(world.events(), ElementsAre("B awake", "B enable"));
  world.frames(1);
  // B starts before A updates although A comes first in the scene: the starts of a frame are done
  // before its updates begin.
  EXPECT_THAT(world.events(), ElementsAre("B start", "A update", "B update"));
}

// A's start switches C on, so C's awake and enable run nested inside it. C's own start waits its
// turn behind B's, yet still comes before the updates, so C has its first update in the frame that
// switched it on.
TEST_F(EngineTest, ObjectsSwitchedOnDuringAStartStartInTheSameFrameAfterIt) {
  world.content.scene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "activateOnStart": "C"}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "C", "active": false, "components": [{"type": "Probe"}]}]})");
  start("S");
  EXPECT_THAT(world.events(),
              ElementsAre("A awake", "A enable", "B awake", "B enable", "A start", "C awake", "C enable",
                          "B start", "C start", "A update", "B update", "C update"));
}

TEST_F(EngineTest, UpdateFollowsSceneOrderDepthFirst) {
  world.content.scene("S", R"({"objects": [
    {"name": "P", "components": [{"type": "Probe"}], "children": [
      {"name": "P1", "components": [{"type": "Probe"}]},
      {"name": "P2", "components": [{"type": "Probe"}]}]},
    {"name": "Q", "components": [{"type": "Probe"}]}]})");
  start("S");
  world.events();
  world.frames(1);
  // A parent goes before its children, and its whole branch before the next object at the top
  // level, so Q comes last.
  EXPECT_THAT(world.events(), ElementsAre("P update", "P1 update", "P2 update", "Q update"));
}

TEST_F(EngineTest, ADisabledComponentIsAwokenButNeitherEnabledNorUpdated) {
  world.content.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
  start("S");
  auto* probe = world.object("A").getComponent<Probe>();
  probe->setEnabled(false);
  world.frames(1);
  // The list ends with the disable: the frame run after it added no update.
  EXPECT_THAT(world.events(), ElementsAre("A awake", "A enable", "A start", "A update", "A disable"));
  probe->setEnabled(true);
  // Enabling again runs OnEnable at once, with no second awake.
  EXPECT_THAT(world.events(), ElementsAre("A enable"));
}

TEST_F(EngineTest, OnDisableRunsOnDeactivationOfAParentAndOnRemoval) {
  world.content.scene("S", R"({"objects": [
    {"name": "P", "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
    {"name": "D", "components": [{"type": "Probe"}]}]})");
  start("S");
  world.events();
  // P has no probe of its own. C is told because its parent went off, while its own switch stays
  // on, as the two checks on C below tell apart.
  world.object("P").setActive(false);
  EXPECT_THAT(world.events(), ElementsAre("C disable"));
  EXPECT_FALSE(world.object("C").activeInHierarchy());
  EXPECT_TRUE(world.object("C").activeSelf());

  // destroy only marks D, so nothing is logged until the frame, in which D still has its update
  // before it goes. C stays silent in that frame because its parent is off.
  world.engine->destroy(world.object("D"));
  EXPECT_THAT(world.events(), IsEmpty());
  world.frames(1);
  EXPECT_THAT(world.events(), ElementsAre("D update", "D disable", "D destroy"));
  // findAny also sees objects that are switched off, so null here means that D is gone and not
  // merely hidden.
  EXPECT_EQ(world.engine->scene()->findAny("D"), nullptr);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  world.content.scene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "destroyOnUpdate": "B"}]},
    {"name": "B", "components": [{"type": "Probe"}]}]})");
  start("S");
  // B still updates in the frame its removal was asked for.
  EXPECT_THAT(world.events(), testing::IsSupersetOf({"A update", "B update", "B disable", "B destroy"}));
  // B left at the end of the first frame, so A updates alone.
  world.frames(1);
  EXPECT_THAT(world.events(), ElementsAre("A update"));
}

// A removes B in the first frame while C, which refers to B, is still off. C is then used twice
// over the dead reference: directly by the test, and by its own update once it is switched on.
TEST_F(EngineTest, AReferenceToARemovedObjectReadsAsNoneAndSwitchesNothing) {
  world.content.scene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "destroyOnUpdate": "B"}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "C", "active": false, "components": [{"type": "Probe", "deactivateOnUpdate": "B"}]}]})");
  start("S");
  world.events();
  // A component can be reached before its object has ever woken. The reference was bound to B at
  // the load and must read as none now that B is removed.
  const platform::ObjectRef& gone = world.object("C").getComponent<Probe>()->deactivateOnUpdate;
  EXPECT_FALSE(gone);
  gone.setActive(true);
  world.object("C").setActive(true);
  world.frames(1);
  // C's update meets the empty reference too and goes through without switching anything.
  EXPECT_THAT(world.events(), ElementsAre("C awake", "C enable", "C start", "A update", "C update"));
}

TEST_F(EngineTest, ARequestedLoadReplacesTheSceneAtTheNextFrameAndTheLastRequestWins) {
  world.content.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
  world.content.scene("T", R"({"objects": [{"name": "T1", "components": [{"type": "Probe"}]}]})");
  world.content.scene("U", R"({"objects": [{"name": "U1", "components": [{"type": "Probe"}]}]})");
  start("S");
  world.events();
  world.engine->loadScene("U");
  world.engine->loadScene("T");
  // Neither request has touched the running scene yet.
  EXPECT_EQ(world.engine->sceneName(), "S");
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "T");
  // U was asked for first and leaves no line at all. The old scene is taken down before the new
  // one wakes, and A gets no last update, so the load comes ahead of the frame's updates.
  EXPECT_THAT(world.events(),
              ElementsAre("A disable", "A destroy", "T1 awake", "T1 enable", "T1 start", "T1 update"));
}

TEST_F(EngineTest, PersistentObjectsSurviveLoadsAndAreFoundAfterTheScene) {
  world.content.scene("S", R"({"objects": [{"name": "Music", "components": [{"type": "Probe"}]}]})");
  world.content.scene("T", R"({"objects": [{"name": "Other"}]})");
  start("S");
  world.engine->makePersistent(world.object("Music"));
  world.events();
  world.engine->loadScene("T");
  world.frames(2);
  // The first of the two frames carries out the load. Music updates in both, with no disable,
  // destroy or second awake between them.
  EXPECT_THAT(world.events(), ElementsAre("Music update", "Music update"));
  ASSERT_NE(world.engine->find("Music"), nullptr);
  EXPECT_TRUE(world.engine->find("Music")->persistent());
}

TEST_F(EngineTest, FindSeesOnlyActiveObjects) {
  world.content.scene("S", R"({"objects": [
    {"name": "Off", "active": false, "children": [{"name": "Inner"}]},
    {"name": "On"}]})");
  start("S");
  EXPECT_NE(world.engine->find("On"), nullptr);
  EXPECT_EQ(world.engine->find("Off"), nullptr);
  // Inner's own switch is on; it is hidden only because its parent is off. findAny below ignores
  // both switches.
  EXPECT_EQ(world.engine->find("Inner"), nullptr);
  EXPECT_NE(world.engine->scene()->findAny("Inner"), nullptr);
}

TEST_F(EngineTest, NothingIsDrawnBetweenALoadAndItsStartPhase) {
  // Copies the log lines present at each draw and puts "drawn" behind them, so that one list shows
  // lifecycle calls and drawing in their order.
  struct Renderer final : platform::Renderer {
    testing_support::EngineWorld* world;
    std::vector<std::string> seen;
    void render(const platform::Engine&) override {
      for (auto& line : world->log.lines()) seen.push_back(line);
      seen.push_back("drawn");
    }
  } renderer;
  renderer.world = &world;
  world.setRenderer(&renderer);
  world.content.scene(
      "S", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "activateOnStart": "B"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe"}]}]})");
  start("S");
  EXPECT_EQ(renderer.seen.back(), "drawn");
  // B is switched on by A's start, so its start is the last of the phase. Had it never run, find
  // would give end(), which is not before the first "drawn", and the comparison would fail as
  // well.
  auto started = std::find(renderer.seen.begin(), renderer.seen.end(), "B start");
  auto drawn = std::find(renderer.seen.begin(), renderer.seen.end(), "drawn");
  EXPECT_LT(started, drawn);
}

TEST_F(EngineTest, FrameTimeIsCappedAtAThirdOfASecondAndTimeCountsFromTheStart) {
  world.content.scene("S", R"({"objects": []})");
  world.engine->loadScene("S");
  world.frames(1, 0.5);
  // The frame lasted 0.5 s but counts as a third of a second.
  EXPECT_FLOAT_EQ(world.engine->deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.engine->time(), 0.0f);
  world.frames(1, 0.25);
  EXPECT_FLOAT_EQ(world.engine->deltaTime(), 0.25f);
  // time is the sum of the frames before this one, by their capped lengths: 0 in the first frame,
  // 1/3 in the second. The 0.25 of the running frame is not in it yet.
  EXPECT_FLOAT_EQ(world.engine->time(), 1.0f / 3.0f);
}

// Killer's update asks for Copy's removal in the very frame in which both sounds are due to start.
// Removal comes before the starting of sounds, so only Song reaches the audio output.
TEST_F(EngineTest, ASoundStartsWhenItsFrameEndsSoOneRemovedInTheSameFrameIsNeverHeard) {
  world.content.scene("S", R"({"objects": [
    {"name": "Killer", "active": false, "components": [{"type": "Probe", "destroyOnUpdate": "Copy"}]},
    {"name": "Copy", "active": false, "audio": {"kind": "music", "loop": true}},
    {"name": "Song", "active": false, "audio": {"kind": "music", "loop": true}}]})");
  start("S");
  world.object("Song").setActive(true);
  // Switching on only makes the sound due; it starts when the frame ends.
  EXPECT_FALSE(world.object("Song").getComponent<platform::AudioSource>()->playing());
  world.object("Copy").setActive(true);
  world.object("Killer").setActive(true);
  world.frames(1);
  EXPECT_TRUE(world.object("Song").getComponent<platform::AudioSource>()->playing());
  EXPECT_EQ(world.audio.started, 1);
  ASSERT_EQ(world.engine->playingSounds().size(), 1u);
  EXPECT_EQ(world.engine->playingSounds()[0]->gameObject().name(), "Song");

  world.object("Song").setActive(false);
  // Stopping does not wait for a frame: the count is up as soon as setActive returns.
  EXPECT_EQ(world.audio.stopped, 1);
  EXPECT_TRUE(world.engine->playingSounds().empty());
}

TEST_F(EngineTest, AVolumeFadeEasesInCubically) {
  world.content.scene("S", R"({"objects": [{"name": "Song", "audio": {"volume": 0}}]})");
  start("S");
  auto* source = world.object("Song").getComponent<platform::AudioSource>();
  // From 0 to 1 over one second, the volume is the cube of the share of time gone: 0.5 cubed is
  // 0.125 after two frames of 0.25 s, and 0.75 cubed is 0.421875 after three.
  world.engine->tweens().fadeVolume(*source, 1.0f, 1.0f);
  world.frames(2, 0.25);
  EXPECT_NEAR(source->volume, 0.125f, 1e-5);
  world.frames(1, 0.25);
  EXPECT_NEAR(source->volume, 0.421875f, 1e-5);
  world.frames(1, 0.25);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  // The fourth frame reaches the full second, which sets the target and also drops the finished
  // fade.
  EXPECT_TRUE(world.engine->tweens().idle());
}

TEST_F(EngineTest, AShakeStaysWithinItsStrengthAndComesToRestWhereItStarted) {
  world.content.scene("S", R"({"objects": [{"name": "Bg", "position": [10, 20]}]})");
  start("S");
  auto& bg = world.object("Bg");
  world.engine->tweens().shake(bg, {0.2f, 0.2f}, 0.8f);
  // A shake that did nothing would pass the bounds in the loop, so the test also asks that the
  // object left its place at least once.
  bool moved = false;
  for (int i = 0; i < 47; ++i) {
    world.frames(1);
    EXPECT_LE(std::abs(bg.rect.position.x - 10), 0.2f);
    EXPECT_LE(std::abs(bg.rect.position.y - 20), 0.2f);
    moved = moved || bg.rect.position != bg.rect.authoredPosition;
  }
  EXPECT_TRUE(moved);
  world.frames(2);
  // Compared exactly: the end of the shake puts the authored position back instead of leaving the
  // object near it.
  EXPECT_EQ(bg.rect.position, (platform::Vec2{10, 20}));
}

// Both buttons name the same handler, but each gets a component of its own. The count goes to 2 on
// One and is still 1 on Two, which a shared component would not give.
TEST_F(EngineTest, AButtonPressRunsItsHandlerOnTheButtonsOwnHandlerComponent) {
  world.content.scene("S", R"({"objects": [
    {"name": "One", "button": {"handler": "Probe.Tap"}},
    {"name": "Two", "button": {"handler": "Probe.Tap"}}]})");
  start("S");
  world.events();
  EXPECT_TRUE(world.engine->click(world.object("One")));
  EXPECT_TRUE(world.engine->click(world.object("One")));
  EXPECT_TRUE(world.engine->click(world.object("Two")));
  auto events = world.events();
  // The first press adds the handler component, which wakes like any other.
  EXPECT_THAT(events, testing::IsSupersetOf({"One tap 1", "One tap 2", "Two tap 1"}));
}

TEST_F(EngineTest, EachLoadMakesTheAuthoredStateWhateverAnEarlierVisitChanged) {
  world.content.scene("S", R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "authored"}]}]})");
  start("S");
  world.events();
  // Changed while switched off, before anything of it ran: the change is there when it wakes.
  world.object("Off").getComponent<Probe>()->label = "changed";
  // The component was already made by the load, with its label read; only its awake was waiting,
  // so it reports the changed label.
  world.object("Off").setActive(true);
  EXPECT_THAT(world.events(), ElementsAre("changed awake", "changed enable"));

  // Loading the scene that is already running builds its objects anew from the authored content,
  // so the label is "authored" again.
  world.engine->loadScene("S");
  world.frames(1);
  world.events();
  world.object("Off").setActive(true);
  EXPECT_THAT(world.events(), ElementsAre("authored awake", "authored enable"));
}

// The weak pointers own nothing, so they expire exactly when the engine lets go of an object. The
// three objects go three ways: B is destroyed, A is left behind by a load, and Music is kept and
// destroyed later.
TEST_F(EngineTest, AWeakReferenceLastsAsLongAsItsObjectWhetherRemovedLeftBehindOrKept) {
  world.content.scene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "Music", "components": [{"type": "Probe"}]}]})");
  world.content.scene("T", R"({"objects": [{"name": "Other"}]})");
  start("S");
  std::weak_ptr<platform::GameObject> a = world.object("A").weak_from_this();
  std::weak_ptr<platform::GameObject> b = world.object("B").weak_from_this();
  std::weak_ptr<platform::GameObject> music = world.object("Music").weak_from_this();

  world.engine->destroy(world.object("B"));
  world.frames(1);
  EXPECT_TRUE(b.expired());
  EXPECT_FALSE(a.expired());

  // Must be done before the load is carried out, or Music would go with its scene as A does.
  world.engine->makePersistent(world.object("Music"));
  world.engine->loadScene("T");
  world.frames(1);
  EXPECT_TRUE(a.expired());
  ASSERT_FALSE(music.expired());
  world.events();
  // Kept past the scene it was made with, it goes on working.
  world.frames(1);
  EXPECT_THAT(world.events(), ElementsAre("Music update"));
  EXPECT_EQ(music.lock()->name(), "Music");

  // The pointer from lock lives only to the end of this statement, so it does not keep Music alive
  // through the frame that removes it.
  world.engine->destroy(*music.lock());
  world.frames(1);
  EXPECT_TRUE(music.expired());
}

}  // namespace

namespace {

TEST(EngineInput, APressWhileASceneLoadIsPendingIsIgnored) {
  testing_support::EngineWorld world;
  world.content.scene("S", R"({"objects": [{"name": "One", "button": {"handler": "Probe.Tap"}}]})");
  world.content.scene("T", R"({"objects": []})");
  world.engine->loadScene("S");
  world.frames(1);
  world.engine->loadScene("T");
  // The old scene still stands and its button can be found, yet the press is turned down because a
  // load is pending.
  EXPECT_FALSE(world.engine->click(*world.engine->scene()->findAny("One")));
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "T");
}

}  // namespace

namespace {

// Lets a scene through once the test says its files are in; records what it was asked.
class HeldLoads final : public platform::SceneLoadGate {
 public:
  std::set<std::string> arrived;
  std::vector<std::string> asked, prefetched;

  // Each call adds an entry, repeats included, so the list shows in which frames the engine asked
  // and for which scene.
  bool ready(const std::string& name) override {
    asked.push_back(name);
    return arrived.contains(name);
  }
  void prefetch(const std::string& name) override { prefetched.push_back(name); }
};

TEST(EngineLoadGate, AHeldLoadKeepsTheOldSceneRunningAndTurnsTapsAwayUntilReleased) {
  testing_support::EngineWorld world;
  world.content.scene("S", R"({"objects": [{"name": "One", "button": {"handler": "Probe.Tap"}},
                                          {"name": "A", "components": [{"type": "Probe"}]}]})");
  world.content.scene("T", R"({"objects": [{"name": "B", "components": [{"type": "Probe"}]}]})");
  world.content.scene("U", R"({"objects": [{"name": "C", "components": [{"type": "Probe"}]}]})");
  HeldLoads gate;
  gate.arrived = {"S"};
  world.engine->setLoadGate(&gate);
  // A prefetch is passed on to the gate and nothing more: it makes no load pending and does not
  // ask ready.
  world.engine->prefetchScene("T");
  world.engine->loadScene("S");
  world.frames(1);
  ASSERT_EQ(world.engine->sceneName(), "S");
  world.events();

  world.engine->loadScene("T");
  world.frames(2);
  EXPECT_EQ(world.engine->sceneName(), "S");
  EXPECT_TRUE(world.engine->loadPending());
  // While T is held the old scene goes on updating, once for each of the two frames.
  EXPECT_THAT(world.events(), ElementsAre("A update", "A update"));
  EXPECT_FALSE(world.engine->click(*world.engine->scene()->findAny("One")));

  // A later request while held replaces the held one, and is the one asked about from then on.
  world.engine->loadScene("U");
  world.frames(1);
  gate.arrived.insert("T");
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "S");
  // T's arrival in the frame before released nothing, as U had taken its place; only U's own
  // arrival lets the load through.
  gate.arrived.insert("U");
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "U");
  EXPECT_FALSE(world.engine->loadPending());
  EXPECT_THAT(world.events(), ElementsAre("A update", "A update", "A disable", "A destroy", "C awake",
                                          "C enable", "C start", "C update"));
  // One question for each frame with a load waiting: S once, T in two held frames, then U in two
  // held frames and in the one that releases it.
  EXPECT_THAT(gate.asked, ElementsAre("S", "T", "T", "U", "U", "U"));
  EXPECT_THAT(gate.prefetched, ElementsAre("T"));
  // The engine holds a plain pointer to gate, which is declared after world and so is destroyed
  // before it.
  world.engine->setLoadGate(nullptr);
}

}  // namespace
