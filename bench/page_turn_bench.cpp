// A page turn on a full route scene: the tap, the reload with every stage object, the presented page
// and its first frame; then on scenes with more objects, where the cost per object shows.
#include <benchmark/benchmark.h>

#include "page_turn_rig.h"
#include "support/story_session.h"

namespace {

void PageTurn(benchmark::State& state) {
  bench_support::PageTurnRig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) rig.turn();
  state.counters["objects"] = static_cast<double>(rig.sceneObjects());
}
// The bundled route scene, then one of 25 000 objects (the route scene has 1 583).
BENCHMARK(PageTurn)
    ->Arg(0)
    ->Arg(25000 - 1582)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void IdleStoryFrame(benchmark::State& state) {
  testing_support::StorySession story(testing_support::FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(2);
  for (auto _ : state) story.frames(1);
}
BENCHMARK(IdleStoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
