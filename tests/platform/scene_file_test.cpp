// Scene files: collections by pattern, settings read into components, and errors that say where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/content_error.h"
#include "platform/image.h"
#include "support/engine_world.h"

namespace {

using testing::HasSubstr;
using testing_support::EngineWorld;

// Writes scene JSON into a temporary world, reads it through the scene store and checks either the
// objects that come out or the text of the ContentError. The good cases expand collections, load
// the result into the engine and look at live components. The bad ones are rows of a table run by
// one parameterized test, each matching part of a message. In this first scene {n} stands for the
// number as written in the range, leading zero included, and {name} for the whole object name.
TEST(SceneFile, ACollectionDeclaresLikeObjectsByRangeWithTheirNumberInEveryString) {
  EngineWorld world;
  world.content.scene("S", R"({"objects": [
    {"each": "BGM{01..44}", "active": false, "audio": {"kind": "music", "clip": "music/track{n}"}},
    {"each": ["Haikei{1..3}", "Sora2"], "image": {"style": "background", "picture": "bg/{name}"}}]})");
  const auto& scene = world.scenes.get("S");
  // 44 BGM objects, 3 Haikei and Sora2 make 48, in the order declared. BGM44 is therefore at index
  // 43 and Haikei2 at 44 + 1 = 45.
  ASSERT_EQ(scene.objects.size(), 48u);
  EXPECT_EQ(scene.objects.front().name, "BGM01");
  EXPECT_EQ(scene.objects[43].name, "BGM44");
  EXPECT_EQ(scene.objects.back().name, "Sora2");
  EXPECT_EQ(scene.indexOf("Haikei2"), 45);

  world.engine->loadScene("S");
  world.frames(1);
  // BGM07 is declared inactive and is looked up with findAny; the active Haikei3 below is reached
  // with find.
  auto* clip = world.engine->scene()->findAny("BGM07")->getComponent<platform::AudioSource>();
  EXPECT_EQ(clip->clip, "music/track07");
  EXPECT_FALSE(world.engine->scene()->findAny("BGM07")->activeSelf());
  EXPECT_EQ(world.engine->find("Haikei3")->getComponent<platform::Image>()->picture, "bg/Haikei3");
}

// From 2147483600 to 2147483647 is 48 numbers, the last being the largest 32-bit int. A plain int
// counter stepped once past that end would overflow, so the expansion has to stop on the last
// value itself.
TEST(SceneFile, ARangeUpToTheIntLimitEndsThere) {
  EngineWorld world;
  world.content.scene("S", R"({"objects": [{"each": "X{2147483600..2147483647}"}]})");
  const auto& scene = world.scenes.get("S");
  ASSERT_EQ(scene.objects.size(), 48u);
  EXPECT_EQ(scene.objects.back().name, "X2147483647");
}

TEST(SceneFile, IsParsedOnceAndEveryLoadStartsFromTheAuthoredState) {
  EngineWorld world;
  world.content.scene("S", R"({"objects": [{"name": "A", "active": false}]})");
  world.engine->loadScene("S");
  world.frames(1);
  // Changes the live object only. If the change reached the parsed scene, the second load would
  // start with A active.
  world.engine->scene()->findAny("A")->setActive(true);
  std::filesystem::remove(world.content.dir() / "scenes/S.json");  // a second load needs no file
  world.engine->loadScene("S");
  world.frames(1);
  EXPECT_FALSE(world.engine->scene()->findAny("A")->activeSelf());
}

// One broken scene: what becomes the test's name, and message is a part of the error text that
// must appear word for word, not the whole of it.
struct BadScene {
  const char* what;
  std::string json;
  const char* message;
};

// Wraps inner in that many pairs of square brackets: nested("1", 2) gives [[1]]. levels must not
// be negative, since the cast would turn it into a huge length.
std::string nested(const std::string& inner, int levels) {
  return std::string(static_cast<std::size_t>(levels), '[') + inner +
         std::string(static_cast<std::size_t>(levels), ']');
}

class BadSceneFile : public testing::TestWithParam<BadScene> {};

TEST_P(BadSceneFile, IsAContentErrorThatNamesFileAndPlace) {
  EngineWorld world;
  world.content.scene("S", GetParam().json);
  try {
    // The get call has to throw. If it returns, the next line fails the test, and an exception of
    // another type is not caught here, so it fails the test too.
    world.scenes.get("S");
    FAIL() << "expected a content error";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("scenes/S.json"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// The columns of the depth rows follow from the limit of 64. In "deep field" the tint value starts
// at column 46 with four levels already open, so 60 brackets fit, up to column 105, and the one at
// 106 is too many. "deep each" starts at column 23 with three open, so 61 fit and column 84 fails.
// The object limit counts sums and products: 60000 + 60000 children pass 100000 though neither
// collection does alone, and {n}99999 under X1 becomes 199999. A change to the JSON text before
// the error moves the expected column.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFile,
    testing::Values(
        BadScene{"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "S.json:2:"},
        BadScene{"unknown key", R"({"objects": [{"name": "A", "image": {"tint_colour": [1,1,1,1]}}]})",
                 R"(objects[0] ("A"): image: unknown key "tint_colour" (did you mean "tint"?))"},
        BadScene{"unknown object key", R"({"objects": [{"name": "A", "activ": false}]})",
                 R"(unknown key "activ" (did you mean "active"?))"},
        BadScene{"duplicate", R"({"objects": [{"name": "A"}, {"each": "A{1..2}"}, {"name": "A1"}]})",
                 R"(objects[2] ("A1"): duplicate object name "A1")"},
        BadScene{
            "missing reference",
            R"({"objects": [{"name": "Bg01"}, {"name": "P", "components": [{"type": "Probe", "activateOnStart": "Bg1"}]}]})",
            R"(field "activateOnStart": no object named "Bg1" in this scene (did you mean "Bg01"?))"},
        BadScene{"asset outside", R"({"objects": [{"name": "A", "image": {"picture": "../../etc/passwd"}}]})",
                 R"(field "picture": asset "../../etc/passwd" is outside the content's assets folder)"},
        BadScene{"absolute asset", R"({"objects": [{"name": "A", "audio": {"clip": "/etc/passwd"}}]})",
                 "is outside the content's assets folder"},
        BadScene{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
                 R"(unknown component type "Prob" (did you mean "Probe"?))"},
        BadScene{"wrong type", R"({"objects": [{"name": "A", "text": {"size": "big"}}]})",
                 R"(field "size": expected a number, got "big")"},
        BadScene{"bad range", R"({"objects": [{"each": "A{3..1}"}]})", "must hold a range of whole numbers"},
        BadScene{"no name", R"({"objects": [{"active": true}]})",
                 "needs exactly one of \"name\" or \"each\""},
        BadScene{"bad choice", R"({"objects": [{"name": "A", "image": {"style": "poster"}}]})",
                 R"("poster" is not one of card, background, sprite)"},
        BadScene{"unknown frame part", R"({"objects": [{"name": "A", "frame": "txt"}]})",
                 R"(objects[0] ("A"): field "frame": "txt" is not one of text, menu, quick, panel)"},
        BadScene{"number overflow", R"({"objects": [{"name": "A", "size": [1e999, 1]}]})",
                 "S.json:1:41: number overflow parsing '1e999'"},
        BadScene{"too large for a float", R"({"objects": [{"name": "A", "size": [1e300, 1]}]})",
                 R"(field "size": expected [x, y], got [1e+300, 1])"},
        BadScene{"negative size", R"({"objects": [{"name": "A", "size": [-1, 5]}]})",
                 R"(objects[0] ("A"): field "size": must not be negative, got [-1, 5])"},
        BadScene{"negative volume", R"({"objects": [{"name": "A", "audio": {"volume": -0.5}}]})",
                 R"(audio: field "volume": must not be negative, got -0.5)"},
        BadScene{"deep field",
                 R"({"objects": [{"name": "A", "image": {"tint": )" + nested("1", 60000) + "}}]}",
                 "S.json:1:106: values nest more than 64 levels deep"},
        BadScene{"deep each", R"({"objects": [{"each": )" + nested("", 60000) + "}]}",
                 "S.json:1:84: values nest more than 64 levels deep"},
        BadScene{
            "whole int range", R"({"objects": [{"each": ["A", "X{-2147483648..2147483647}"]}]})",
            R"(objects[0]: collection ["A", "X{-2147483648..2147483647}"] would make the scene hold more than 100000 objects)"},
        BadScene{"range beyond int", R"({"objects": [{"each": "X{0..2147483648}"}]})",
                 "must hold a range of whole numbers"},
        BadScene{"collections of collections",
                 R"({"objects": [{"each": "X{1..1000}", "children": [{"each": "{name}_{1..2000}"}]}]})",
                 R"(objects[0]: collection "X{1..1000}" would make the scene hold more than 100000 objects)"},
        BadScene{
            "children of one object",
            R"({"objects": [{"name": "P", "children": [{"each": "C{1..60000}"}, {"each": "D{1..60000}"}]}]})",
            R"(objects[0]: object "P" with its children would make the scene hold more than 100000 objects)"},
        BadScene{
            "range filled in by the parent",
            R"({"objects": [{"each": "X{1..2}", "children": [{"each": "{name}_{1..{n}99999}"}]}]})",
            R"(objects[0].children[0]: collection "X1_{1..199999}" would make the scene hold more than 100000 objects)"},
        BadScene{
            "unknown handler", R"({"objects": [{"name": "B", "button": {"handler": "Probe.Tapp"}}]})",
            R"(objects[0] ("B"): button: field "handler": no handler named "Probe.Tapp" (did you mean "Probe.Tap"?))"},
        BadScene{"unknown input handler",
                 R"({"objects": [{"name": "I", "input": {"onEndEdit": "Prob.Tap"}}]})",
                 R"(input: field "onEndEdit": no handler named "Prob.Tap" (did you mean "Probe.Tap"?))"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "unknown
      // key" becomes unknown_key. Two rows with the same words would clash, as names must be
      // unique within the suite.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// A wrong scene name raises the same kind of error as a broken file, with the nearest existing
// name offered.
TEST(SceneFile, AnUnknownSceneNameSuggestsTheNearestScene) {
  EngineWorld world;
  world.content.scene("MainMTR", R"({"objects": []})");
  EXPECT_THAT([&] { world.scenes.get("MainMTX"); },
              testing::ThrowsMessage<platform::ContentError>(
                  HasSubstr(R"(no scene named "MainMTX" (did you mean "MainMTR"?))")));
  // exists answers a name that steps out of the scenes folder with a plain false, not an
  // exception.
  EXPECT_FALSE(world.scenes.exists("../settings"));
}

}  // namespace
