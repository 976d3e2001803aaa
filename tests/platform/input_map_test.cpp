// The routing of keys and gestures through the game's input map: an input runs the action bound to it
// by name, a panel that is on has only its own bindings, the map's first action may use an input up,
// and a held key is told when it goes down and up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawn_objects.h"
#include "platform/input_routing.h"
#include "support/engine_world.h"

namespace {

using platform::ActionCall;
using platform::ActionResult;
using platform::Gesture;
using platform::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// Sends keys and gestures through an input map over a scene with one panel, and notes in ran which
// actions were run. SetUp registers the actions by name, fills the map and gives the engine a
// pointer to it. The tests then switch the panel, set usesUp or change the map between inputs, and
// check both the result returned and ran.
class InputMapRouting : public testing::Test {
 protected:
  testing_support::EngineWorld world;
  platform::DrawnObjects drawn;
  platform::InputRouting routing{*world.engine, drawn, world.log};
  platform::InputMap map;
  std::vector<std::string> ran;
  bool usesUp = false;

  void SetUp() override {
    world.content.scene("S", R"({"objects": [{"name": "Panel", "active": false}]})");
    world.engine->loadScene("S");
    world.frames(1);
    for (const char* name : {"open", "close", "scroll"})
      world.handlers.addAction(name, [this, name](const ActionCall&) {
        ran.emplace_back(name);
        return ActionResult::Pressed;
      });
    world.handlers.addAction("hold", [this](const ActionCall& call) {
      ran.push_back(call.down ? "held" : "let go");
      return ActionResult::Pressed;
    });
    // Leaves no entry in ran. Declined lets the input go on to its binding; Pressed uses it up.
    world.handlers.addAction("first", [this](const ActionCall&) {
      return usesUp ? ActionResult::Pressed : ActionResult::Declined;
    });
    map.beforeInput = "first";
    // Each entry gives the input, the action, the panel it belongs to (empty for the page) and
    // whether it is a held key. Escape stands twice, so the panel's state decides between close
    // and open. L must stay fourth, as a test changes bindings[3].
    map.bindings = {{Key::Escape, "close", "Panel", false},
                    {Gesture::WheelUp, "scroll", "Panel", false},
                    {Key::Escape, "open", "", false},
                    {Key::L, "open", "", false},
                    {Key::Ctrl, "hold", "", true}};
    world.engine->setInputMap(&map);
  }
  void panel(bool on) { world.object("Panel").setActive(on); }
};

TEST_F(InputMapRouting, AnInputRunsItsBoundActionAndAnUnboundOneNothing) {
  EXPECT_EQ(routing.key(Key::L), ActionResult::Pressed);
  EXPECT_EQ(routing.key(Key::Space), ActionResult::Ignored);
  EXPECT_EQ(routing.gesture(Gesture::WheelUp), ActionResult::Ignored);
  EXPECT_THAT(ran, ElementsAre("open"));
}

TEST_F(InputMapRouting, APanelThatIsOnHasOnlyItsOwnBindings) {
  panel(true);
  routing.key(Key::Escape);
  routing.key(Key::L);  // the page's, not the panel's
  routing.gesture(Gesture::WheelUp);
  panel(false);
  routing.key(Key::Escape);
  EXPECT_THAT(ran, ElementsAre("close", "scroll", "open"));
}

TEST_F(InputMapRouting, TheFirstActionMayUseTheInputUpButNeverAHeldKey) {
  usesUp = true;
  EXPECT_EQ(routing.key(Key::L), ActionResult::Ignored);
  // An action asked for by name passes the first action too, not only a key.
  EXPECT_EQ(routing.action("open"), ActionResult::Ignored);
  EXPECT_TRUE(routing.hold(Key::Ctrl, true));
  EXPECT_THAT(ran, ElementsAre("held"));
}

TEST_F(InputMapRouting, AHeldKeyIsToldWhenItGoesDownAndUpAndIsNoKeyPress) {
  EXPECT_TRUE(routing.hold(Key::Ctrl, true));
  EXPECT_TRUE(routing.hold(Key::Ctrl, false));
  // L is bound, but not as a held key, so hold does not take it.
  EXPECT_FALSE(routing.hold(Key::L, true));
  EXPECT_EQ(routing.key(Key::Ctrl), ActionResult::Ignored);
  EXPECT_THAT(ran, ElementsAre("held", "let go"));
}

TEST_F(InputMapRouting, AReplacedEntryCountsAtOnceAndWithoutAMapEscapeQuits) {
  // The engine reads this same map through its pointer, so the change needs no second setInputMap.
  map.bindings[3].action = "scroll";
  routing.key(Key::L);
  EXPECT_THAT(ran, ElementsAre("scroll"));
  world.engine->setInputMap(nullptr);
  EXPECT_EQ(routing.key(Key::Escape), ActionResult::Quit);
  // Without a map Ctrl is still taken as a held key, but no action runs.
  EXPECT_TRUE(routing.hold(Key::Ctrl, true));
  EXPECT_THAT(ran, ElementsAre("scroll"));
}

}  // namespace
