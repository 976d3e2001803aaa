// A page turn on a full route scene: the tap, the reload with every stage object, the presented page
// and its first frame.
#include <benchmark/benchmark.h>

#include <sstream>

#include "runner/script_runner.h"
#include "support/story_session.h"

namespace {

void PageTurn(benchmark::State& state) {
  testing_support::FixtureBook book;
  for (int row = 0; row < 700; ++row)
    book.row(1, row,
             {{"MainText", "夏祭りの夜、境内は人でいっぱいだった。"},
              {"Haikei1", "bg0" + std::to_string(1 + row % 9)},
              {"Kyara1", 12},
              {"BGM", 3}});
  testing_support::StorySession story(book, "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(2);
  std::ostringstream ignored;
  runner::ScriptRunner runner(story.session(), 1.0 / 60.0, ignored);
  for (auto _ : state) {
    if (story.state().Main.I > 650) story.state().Main.I = 1;
    runner.execute("press BTN.NextPage");
    story.frames(1);
    story.session().log().takeNew();
  }
}
BENCHMARK(PageTurn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void IdleStoryFrame(benchmark::State& state) {
  testing_support::StorySession story(testing_support::FixtureBook(), "MainMTR");
  story.state().Title.MTRInt = 1;
  story.frames(2);
  for (auto _ : state) story.frames(1);
}
BENCHMARK(IdleStoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
