// The bundled route scenes carry every stage object a row can name, and their page frame.
#include <gtest/gtest.h>

#include "game/registration.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "platform/scene_library.h"
#include "scenario/tables/stage_object_names.h"
#include "scenario/tables/voice_table.h"

namespace {

// The parameter is the name of the scene to read.
class RouteScene : public testing::TestWithParam<const char*> {};

// The game's own component types and button handlers, as every scene file may name them.
struct GameScenes {
  GameScenes() {
    game::registerComponents(registry);
    game::registerHandlers(handlers);
  }
  // The order of these members matters: they are built as declared, and the library takes both
  // registries in its initialiser. The constructor's body fills them afterwards, still before a
  // test asks for a scene.
  platform::ComponentRegistry registry;
  platform::HandlerRegistry handlers;
  platform::SceneLibrary scenes{YAMI_CONTENT_DIR, registry, handlers};
};

TEST(BundledScenes, AllReadWithoutErrorNamingOnlyTheGamesHandlers) {
  GameScenes game;
  // One scene that fails to read does not stop the loop, so a single run reports every bad scene
  // by name.
  for (const auto& name : game.scenes.names()) EXPECT_NO_THROW(game.scenes.get(name)) << name;
}

TEST_P(RouteScene, HoldsEveryStageObjectAndThePageFrame) {
  GameScenes game;
  const platform::ScenePrototype& scene = game.scenes.get(GetParam());
  std::vector<std::string> names = scenario::allStageObjectNames();
  for (auto& voice : scenario::allVoiceObjectNames()) names.push_back(std::move(voice));
  for (const char* other :
       {"Prologue",       "Matsuri",        "Mihomi",         "Moeko",        "Ayume",
        "Nenene",         "MainTextObj",    "TextGamen",      "TextHaikei",   "Menu",
        "NextPage",       "CenterWTextObj", "CenterBTextObj", "StartFade",    "EndFade",
        "TitleEndFade",   "AllBlack",       "KaihatuBtn",     "SentakuMTR",   "SentakuTxt1MTR",
        "SentakuTxt2NNN", "ICatchMTR",      "ICatchNNNT",     "JSentakuMTR",  "JSentakuNNN",
        "Sentaku3",       "SentakuMEK3",    "SentakuP",       "SentakuP_Txt", "VoiceOn",
        "VoiceOff"})
    names.emplace_back(other);
  for (const auto& name : names) {
    int index = scene.indexOf(name);
    // This check has to end the test, because the index is used to reach into the objects below.
    ASSERT_GE(index, 0) << GetParam() << " lacks " << name;
    // Only these five may be visible before a row has been applied. Anything else left on in the
    // scene file would show on pages that never ask for it.
    bool frame = name == "MainTextObj" || name == "TextGamen" || name == "TextHaikei" || name == "Menu" ||
                 name == "NextPage";
    bool on = true;
    // An object counts as on only if it and all its parents are active. The walk goes up the
    // parents, stops at the first inactive one, and ends at a root, whose parent index is
    // negative.
    for (int i = index; i >= 0 && on; i = scene.objects[static_cast<std::size_t>(i)].parent)
      on = scene.objects[static_cast<std::size_t>(i)].active;
    EXPECT_EQ(on, frame) << name << " at the page's start";
  }
}

INSTANTIATE_TEST_SUITE_P(AllSix, RouteScene,
                         testing::Values("MainMTR", "MainMHM", "MainMEK", "MainAYM", "MainNNN", "MainElse"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
