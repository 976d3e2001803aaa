// A load of the scene already showing keeps the objects the last page left as they were made and makes
// the others afresh. Whatever the page did, the scene it leaves must be the one a load made afresh
// gives, with the same lifecycle calls in the same order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/engine_world.h"
#include "support/scene_description.h"

namespace {

using testing_support::EngineWorld;
using testing_support::Probe;

constexpr const char* kScene = R"({"objects": [
  {"name": "Main", "components": [{"type": "Probe"}]},
  {"name": "Holder", "children": [
    {"name": "First", "components": [{"type": "Probe"}]},
    {"name": "Middle", "active": false, "components": [{"type": "Probe", "activateOnStart": "Last"}]},
    {"name": "Last", "active": false, "position": [10, 20], "components": [{"type": "Probe"}]}]},
  {"name": "Stack", "children": [{"each": "Card{1..3}", "active": false, "size": [4, 4]}]},
  {"name": "Off", "active": false, "children": [{"name": "Deep", "components": [{"type": "Probe"}]}]}]})";

struct PageChange {
  const char* name;
  std::function<void(EngineWorld&)> change;
};

const PageChange kChanges[] = {
    {"Nothing", [](EngineWorld&) {}},
    {"AnObjectMovedWhileOff",
     [](EngineWorld& w) {
       w.object("Card2").rect.position = {7, 7};
     }},
    {"AnObjectSwitchedOn", [](EngineWorld& w) { w.object("Off").setActive(true); }},
    {"AnObjectSwitchedOff", [](EngineWorld& w) { w.object("Holder").setActive(false); }},
    {"AChildSwitchedOnByAStart", [](EngineWorld& w) { w.object("Middle").setActive(true); }},
    {"AChildMadeAtRunTime",
     [](EngineWorld& w) {
       auto made = std::make_shared<platform::GameObject>(*w.engine, "Made");
       made->addComponent<Probe>();
       w.object("Stack").addChild(made);
     }},
    {"AnObjectDestroyed", [](EngineWorld& w) { w.engine->destroy(w.object("First")); }},
    {"AParentDestroyed", [](EngineWorld& w) { w.engine->destroy(w.object("Holder")); }},
    {"AComponentAddedAtRunTime", [](EngineWorld& w) { w.object("Card1").addComponent<Probe>(); }},
    {"AComponentSwitchedOff",
     [](EngineWorld& w) { w.object("First").getComponent<Probe>()->setEnabled(false); }},
    {"AFieldChangedWhileOff",
     [](EngineWorld& w) { w.object("Last").getComponent<Probe>()->label = "changed"; }},
    {"AComponentMadeBelowAnObjectOff", [](EngineWorld& w) { w.object("Deep").getComponent<Probe>(); }},
    {"AShakeLeftRunning",
     [](EngineWorld& w) {
       w.engine->tweens().shake(w.object("Card3"), {3, 3}, 10);
     }},
    {"AnObjectMadePersistent", [](EngineWorld& w) { w.engine->makePersistent(w.object("Card1")); }},
};

class SceneRenewal : public testing::TestWithParam<PageChange> {
 protected:
  // The page changes its scene and turns to the same scene again: the stage, and what the turn and its
  // frame told the components.
  static std::pair<std::string, std::vector<std::string>> turnAfter(EngineWorld& world,
                                                                    const PageChange& page) {
    world.content.scene("S", kScene);
    world.engine->loadScene("S");
    world.frames(2);
    page.change(world);
    world.frames(1);
    world.events();
    world.engine->loadScene("S");
    world.frames(2);
    return {testing_support::describeStage(*world.engine), world.events()};
  }
};

TEST_P(SceneRenewal, LeavesTheSceneALoadMadeAfreshGives) {
  EngineWorld kept, afresh;
  afresh.engine->setReusesScenes(false);
  const auto [keptStage, keptEvents] = turnAfter(kept, GetParam());
  const auto [afreshStage, afreshEvents] = turnAfter(afresh, GetParam());
  EXPECT_EQ(testing_support::firstDifference(keptStage, afreshStage), "") << keptStage;
  EXPECT_EQ(keptEvents, afreshEvents);
}

INSTANTIATE_TEST_SUITE_P(PageChanges, SceneRenewal, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<PageChange>& info) {
                           return std::string(info.param.name);
                         });

// What is kept is the same object; what changed, or was handed out, is made afresh, so that a
// reference to it reads as gone, as after any load.
TEST(SceneRenewalIdentity, KeepsWhatThePageLeftAsMadeAndMakesTheRestAfresh) {
  EngineWorld world;
  world.content.scene("S", kScene);
  world.engine->loadScene("S");
  world.frames(2);
  // Taken from the list, as a walk over the stage does: not handed out.
  std::weak_ptr<platform::GameObject> card = world.object("Stack").children().front();
  std::weak_ptr<platform::GameObject> first = world.object("First").weak_from_this();
  std::weak_ptr<platform::GameObject> handedOut = world.object("Card3").weak_from_this();
  std::weak_ptr<platform::GameObject> root = world.engine->scene()->roots().front();
  world.engine->loadScene("S");
  world.frames(1);
  EXPECT_FALSE(card.expired());
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(handedOut.expired());
  EXPECT_TRUE(root.expired());
  EXPECT_EQ(&world.object("Card1"), card.lock().get());
}

}  // namespace
