// The engine's own costs: instantiating a scene the size of a route scene, and an idle frame on it.
#include <benchmark/benchmark.h>

#include "support/engine_world.h"

namespace {

// About as many objects as a route scene: voices, music, effects, pictures, sprites, all switched off.
constexpr const char* kLargeScene = R"({"objects": [{"name": "Canvas", "children": [
  {"name": "MainTextObj", "text": {"text": "本文"}},
  {"each": "Voice{0001..1116}", "active": false, "audio": {"kind": "voice"}},
  {"each": "BGM{01..44}", "active": false, "audio": {"kind": "music", "loop": true}},
  {"each": "SE{01..22}", "active": false, "audio": {}},
  {"each": "Picture{001..600}", "active": false, "image": {"style": "background"}},
  {"name": "Ticker", "components": [{"type": "Probe", "label": ""}]}]}]})";

void SceneLoad(benchmark::State& state) {
  testing_support::EngineWorld world;
  world.content.scene("Big", kLargeScene);
  world.content.scene("Big2", kLargeScene);
  world.scenes.get("Big");
  world.scenes.get("Big2");
  bool flip = false;
  for (auto _ : state) {
    world.engine->loadScene(flip ? "Big" : "Big2");
    flip = !flip;
    world.engine->runFrame(1.0 / 60.0);
    world.log.takeNew();
  }
}
BENCHMARK(SceneLoad)->Unit(benchmark::kMicrosecond);

void IdleFrame(benchmark::State& state) {
  testing_support::EngineWorld world;
  world.content.scene("Big", R"({"objects": [{"name": "Canvas", "children": [
    {"each": "Voice{0001..1116}", "active": false, "audio": {"kind": "voice"}},
    {"each": "Picture{001..600}", "active": false, "image": {}}]}]})");
  world.engine->loadScene("Big");
  world.engine->runFrame(1.0 / 60.0);
  for (auto _ : state) world.engine->runFrame(1.0 / 60.0);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
